#include "qtaids/AsyncService.h"

#include <QtCore/QPointer>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace Korvel::Util {

struct AsyncService::Impl {
    struct Task {
        Work work;
        Completion completion;
    };

    void Loop();

    AsyncService* owner = nullptr;
    QPointer<QObject> attached;
    std::mutex mutex;  // protects queue and stopping
    std::condition_variable wake;
    std::deque<Task> queue;
    bool stopping = false;
    std::thread worker;
};

AsyncService::AsyncService(QObject* parent) : QObject(parent), d(new Impl) {
    d->owner = this;
    d->worker = std::thread([this] { d->Loop(); });
}

AsyncService::~AsyncService() {
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->stopping = true;
        d->queue.clear();
    }
    d->wake.notify_all();
    d->worker.join();
}

void AsyncService::attach(QObject* object) { d->attached = object; }

QObject* AsyncService::attached() const { return d->attached; }

void AsyncService::post(Work work, Completion completion) {
    std::lock_guard<std::mutex> lock(d->mutex);
    if (d->stopping)
        return;
    d->queue.push_back(Impl::Task{std::move(work), std::move(completion)});
    d->wake.notify_one();
}

void AsyncService::Impl::Loop() {
    for (;;) {
        Task task;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping)
                return;
            task = std::move(queue.front());
            queue.pop_front();
        }
        std::exception_ptr failure;
        try {
            if (task.work)
                task.work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued to the service's thread; dropped when the service is gone.
        QMetaObject::invokeMethod(
            owner,
            [completion = std::move(task.completion), failure] {
                if (completion)
                    completion(failure);
            },
            Qt::QueuedConnection);
    }
}

}  // namespace Korvel::Util
