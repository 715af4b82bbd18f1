#pragma once

#include <interface/Task/View.h>

#include <QtCore/QObject>

#include <memory>

namespace Task {

// The task service: one queue per task type, each of which takes the tasks
// of its type, runs them on pooled worker threads and publishes their
// start, progress, end and cancellation as changes of the task on the GUI
// thread. The controller itself owns no task. It tells whether any task is
// queued or running through isBusy() and isIdle().
//
// Queue limits: "Computing" runs at most max(2, ideal thread count) jobs at
// low priority and keeps as many idle threads; "Blocking" 16 at lowest
// priority, keeping none; "Analyzing" 2 at low priority, keeping 2.
//
// Destroying the controller stops every job at its next progress report,
// waits for all worker threads to end, announces the removal of the tasks
// still queued and deletes them with their executors.
class Controller : public QObject, public View {
    Q_OBJECT

public:
    class TaskQueue;

    Controller();
    ~Controller() override;

    // Emits isBusy() or isIdle() when the busy state changed: busy while a
    // queue holds a pending task or runs a task that still exists.
    void updateBusyStatus();

signals:
    void isBusy();
    void isIdle();

protected:
    // Takes part in every add request, and takes nothing.
    void addRequested(Object* task) override {}

private:
    std::unique_ptr<TaskQueue> computing;
    std::unique_ptr<TaskQueue> blocking;
    std::unique_ptr<TaskQueue> analyzing;
    bool busy = false;
};

}  // namespace Task
