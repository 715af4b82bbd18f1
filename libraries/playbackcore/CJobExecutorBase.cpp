#include "playbackcore/CJobExecutorBase.h"

#include "playbackcore/IThreadJob.h"
#include "playbackcore/PlayerEvent.h"
#include "playbackcore/PlayerThreadFunctions.h"

#include <basekit/Exception.h>

#include <glog/logging.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace Korvel::Player {

namespace {

void releaseAll(const std::vector<IThreadJob*>& jobs) {
    for (IThreadJob* job : jobs)
        job->Release();
}

}  // namespace

struct CJobExecutorBase::Impl {

    static unsigned int ExecutorThreadFunc(PlayerThread* thread) {
        static_cast<Impl*>(thread->data())->work();
        return 0;
    }

    void work() {
        for (;;) {
            if (!jobEvent.wait(PLAYER_WAIT_FOREVER))
                return;
            std::lock_guard<std::mutex> drain(drainMutex);
            while (IThreadJob* job = take())
                run(job);
            bool stopping;
            {
                std::lock_guard<std::mutex> lock(queueMutex);
                if (queue.empty())
                    queueEmpty.setEvent();
                stopping = stop;
            }
            if (stopping)
                return;
        }
    }

    void run(IThreadJob* job) {
        {
            std::lock_guard<std::mutex> lock(runningMutex);
            runningId = job->GetJobInstanceId();
        }
        try {
            job->DoJob();
        } catch (const Korvel::Exception& e) {
            LOG(WARNING) << "A player job failed: " << e.what();
        } catch (const std::exception& e) {
            LOG(ERROR) << "A player job failed: " << e.what();
        }
        {
            std::lock_guard<std::mutex> lock(runningMutex);
            runningId = 0;
        }
        runningDone.notify_all();
        job->Release();
    }

    IThreadJob* take() {
        std::lock_guard<std::mutex> lock(queueMutex);
        if (queue.empty())
            return nullptr;
        IThreadJob* job = queue.begin()->second;
        queue.erase(queue.begin());
        return job;
    }

    bool onWorker() const { return workerId == boost::this_thread::get_id(); }

    PlayerEvent jobEvent{false, false};
    PlayerEvent queueEmpty{true, true};
    std::mutex drainMutex;  // held while the worker empties the queue
    std::mutex runningMutex;  // protects runningId
    std::condition_variable runningDone;
    unsigned long runningId = 0;
    mutable std::mutex queueMutex;  // protects queue, worker, workerId, stop and nextId
    Queue queue;
    PlayerThreadHandle worker;
    boost::thread::id workerId;
    bool stop = false;
    unsigned long nextId = 1;
};

CJobExecutorBase::CJobExecutorBase() : impl_(new Impl) {}

CJobExecutorBase::~CJobExecutorBase() {
    Stop();
    ClearJobs();
}

bool CJobExecutorBase::Start(int priority) {
    std::lock_guard<std::mutex> lock(impl_->queueMutex);
    if (impl_->worker)
        return false;
    impl_->stop = false;
    impl_->jobEvent.resetEvent();
    if (impl_->queue.empty())
        impl_->queueEmpty.setEvent();
    else
        impl_->jobEvent.setEvent();
    PlayerThreadHandle worker =
        PlayerCreateThread(0, &Impl::ExecutorThreadFunc, impl_.get(), 1, &impl_->workerId);
    PlayerSetThreadPriority(worker, priority);
    PlayerResumeThread(worker);
    impl_->worker = std::move(worker);
    return true;
}

bool CJobExecutorBase::Stop() {
    PlayerThreadHandle worker;
    {
        std::lock_guard<std::mutex> lock(impl_->queueMutex);
        worker = std::move(impl_->worker);
        if (!worker)
            return true;
        impl_->stop = true;
    }
    impl_->jobEvent.setEvent();
    PlayerWaitForSingleObject(worker, PLAYER_WAIT_FOREVER);
    return true;
}

bool CJobExecutorBase::WaitForQueueTermination() { return impl_->queueEmpty.wait(PLAYER_WAIT_FOREVER); }

void CJobExecutorBase::WaitForJobTermination(unsigned long id) {
    if (impl_->onWorker())
        return;
    std::unique_lock<std::mutex> lock(impl_->runningMutex);
    impl_->runningDone.wait(lock, [&] { return impl_->runningId != id; });
}

IThreadJob* CJobExecutorBase::GetJob() { return impl_->take(); }

bool CJobExecutorBase::CancelJob(unsigned long id) {
    IThreadJob* cancelled = nullptr;
    {
        std::lock_guard<std::mutex> lock(impl_->queueMutex);
        Queue& queue = impl_->queue;
        const auto found = std::find_if(queue.begin(), queue.end(),
                                        [id](const auto& entry) { return entry.second->GetJobInstanceId() == id; });
        if (found != queue.end()) {
            cancelled = found->second;
            queue.erase(found);
        }
        if (queue.empty())
            impl_->queueEmpty.setEvent();
    }
    if (cancelled)
        cancelled->Release();
    return cancelled != nullptr;
}

void CJobExecutorBase::MoveJobToBegin(unsigned long const& id) {
    std::lock_guard<std::mutex> lock(impl_->queueMutex);
    Queue& queue = impl_->queue;
    const auto found = std::find_if(queue.begin(), queue.end(),
                                    [id](const auto& entry) { return entry.second->GetJobInstanceId() == id; });
    if (found == queue.end() || found == queue.begin())
        return;
    IThreadJob* job = found->second;
    queue.erase(found);
    queue.emplace(queue.begin()->first - 1, job);
}

void CJobExecutorBase::ClearJobs() {
    std::vector<IThreadJob*> dropped;
    {
        std::lock_guard<std::mutex> lock(impl_->queueMutex);
        for (const auto& entry : impl_->queue)
            dropped.push_back(entry.second);
        impl_->queue.clear();
        impl_->queueEmpty.setEvent();
    }
    releaseAll(dropped);
}

unsigned int CJobExecutorBase::GetJobCount() const {
    std::lock_guard<std::mutex> lock(impl_->queueMutex);
    return static_cast<unsigned int>(impl_->queue.size());
}

bool CJobExecutorBase::Enqueue(IThreadJob* job, bool replace, const std::function<long long(const Queue&)>& keyFor) {
    if (!job)
        return false;
    std::vector<IThreadJob*> dropped;
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(impl_->queueMutex);
        Queue& queue = impl_->queue;
        if (!impl_->worker) {
            dropped.push_back(job);
        } else {
            if (replace) {
                for (auto entry = queue.begin(); entry != queue.end();) {
                    IThreadJob* queuedJob = entry->second;
                    if (queuedJob->GetGUID() == job->GetGUID() && queuedJob->CanBeReplaced(job)) {
                        dropped.push_back(queuedJob);
                        entry = queue.erase(entry);
                    } else {
                        ++entry;
                    }
                }
            }
            job->SetJobInstanceId(impl_->nextId++);
            queue.emplace(keyFor(queue), job);
            impl_->queueEmpty.resetEvent();
            impl_->jobEvent.setEvent();
            queued = true;
        }
    }
    releaseAll(dropped);
    return queued;
}

}  // namespace Korvel::Player
