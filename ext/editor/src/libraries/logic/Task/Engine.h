#pragma once

#include <logic/Task/TaskQueue.h>

#include <interface/Task/Reporter.h>

#include <util/Scheduler.h>

#include <QtCore/QObject>

#include <mutex>

namespace Task {

// Runs one job: moved to a worker thread, it executes the job when it gets
// its start event and reports progress and the end to its queue through a
// scheduler that stays on the GUI thread.
class Controller::TaskQueue::Engine : public QObject, public Object::Reporter {
public:
    Engine(TaskQueue& queue, Object::Executor* executor);
    // GUI thread, once the worker is done with the engine.
    ~Engine() override;

    // Worker thread: runs the job unless cancelled already. A job that
    // throws anything but Object::Cancel is logged and ends as cancelled.
    void customEvent(QEvent* event) override;
    // Worker thread: keeps a changed progress in [0, 1] and asks the GUI
    // thread to publish it; throws Object::Cancel once cancelled.
    void report(double progress) override;
    // GUI thread, from the scheduler.
    void scheduled();

    // Any thread.
    void cancel();
    double progress() const;
    Object::Executor* executor() const { return executor_; }

private:
    TaskQueue& queue;
    Object::Executor* const executor_;
    Korvel::Util::Scheduler<Engine> scheduler{this, &Engine::scheduled, 0};
    mutable std::mutex mutex;  // guards cancelled, finished and progress_
    bool cancelled = false;
    bool finished = false;
    double progress_ = 0;
};

}  // namespace Task
