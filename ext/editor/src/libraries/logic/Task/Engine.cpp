#include "logic/Task/Engine.h"

#include <interface/Task/Cancel.h>
#include <interface/Task/Executor.h>

#include <glog/logging.h>

#include <exception>

namespace Task {

Controller::TaskQueue::Engine::Engine(TaskQueue& queue, Object::Executor* executor)
    : queue(queue), executor_(executor) {}

Controller::TaskQueue::Engine::~Engine() {
    // The worker's last touch of the engine is under this lock. Taking it
    // here orders that touch before the engine goes for the thread
    // sanitizer too, which does not see the join in QThread::wait.
    std::lock_guard<std::mutex> lock(mutex);
}

void Controller::TaskQueue::Engine::customEvent(QEvent*) {
    bool skip;
    {
        std::lock_guard<std::mutex> lock(mutex);
        skip = cancelled;
    }
    bool failed = false;
    if (!skip && executor_) {
        try {
            executor_->execute(this);
        } catch (const Object::Cancel&) {
        } catch (const std::exception& e) {
            LOG(ERROR) << "A task's job failed: " << e.what();
            failed = true;
        } catch (...) {
            LOG(ERROR) << "A task's job failed";
            failed = true;
        }
    }
    // Back to the GUI thread, which deletes the engine.
    moveToThread(scheduler.thread());
    // The request goes out before the GUI thread can see the end: once it
    // does, a pending request may delete this engine.
    std::lock_guard<std::mutex> lock(mutex);
    finished = true;
    // A failed job ends as a cancelled one.
    cancelled = cancelled || failed;
    scheduler.schedule();
}

void Controller::TaskQueue::Engine::report(double value) {
    bool changed = false;
    bool stop;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (value >= 0 && value <= 1 && value != progress_) {
            progress_ = value;
            changed = true;
        }
        stop = cancelled;
    }
    if (changed)
        scheduler.schedule();
    if (stop)
        throw Object::Cancel();
}

void Controller::TaskQueue::Engine::scheduled() {
    queue.engineReported(this);
    // Read after the progress went out: its receivers may have cancelled.
    bool isCancelled;
    bool isFinished;
    {
        std::lock_guard<std::mutex> lock(mutex);
        isCancelled = cancelled;
        isFinished = finished;
    }
    if (!isFinished)
        return;  // a later report or the job's end asks again
    // Each deletes this engine.
    if (isCancelled)
        queue.engineCancelled(this);
    else
        queue.engineFinished(this);
}

void Controller::TaskQueue::Engine::cancel() {
    std::lock_guard<std::mutex> lock(mutex);
    cancelled = true;
}

double Controller::TaskQueue::Engine::progress() const {
    std::lock_guard<std::mutex> lock(mutex);
    return progress_;
}

}  // namespace Task
