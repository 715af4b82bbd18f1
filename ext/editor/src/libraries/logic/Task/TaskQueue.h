#pragma once

#include <logic/Task/Controller.h>

#include <util/Scheduler.h>

#include <QtCore/QObject>

#include <functional>
#include <map>
#include <set>
#include <unordered_map>

class QThread;

namespace Task {

// The owner of every task of one type. A pass starts pending tasks, highest
// priority first and in the order of their addition within a priority,
// while fewer jobs hold a worker thread than the running limit; a task
// cancelled while pending is passed over and waits for its removal. All of
// it runs on the GUI thread except the jobs and their reports.
class Controller::TaskQueue : public QObject, public View {
public:
    class Engine;

    TaskQueue(Controller& controller, Object::Type type);
    // Stops every job at its next report and joins every worker thread;
    // then announces and deletes the tasks it still owns. No completion of
    // a job is delivered afterwards.
    ~TaskQueue() override;

    void setLimits(int runningLimit, int idleThreads);
    // A pending task, or a running job whose task still exists.
    bool busy() const;

    void addRequested(Object* task) override;
    void changeRequested(Object* task, Object* wanted) override;
    void removeRequested(Object* task) override;

    void processQueue();
    void startTask(Object* task);
    QThread* obtainThreadFor(Object* task);
    void freeThread(Engine* engine);

    // From an engine's scheduler, on the GUI thread.
    void engineReported(Engine* engine);
    void engineFinished(Engine* engine);
    void engineCancelled(Engine* engine);

private:
    // Ends a job: frees its thread and deletes the engine, and the executor
    // when the task is gone; a task that still exists is then changed to
    // `endState` unless it is in that state already.
    void retire(Engine* engine, Object::State endState);

    Controller& controller;
    const Object::Type type;
    int runningLimit;
    int idleThreads = 0;
    // The first entry starts first: highest priority, earliest added.
    using Queue = std::multimap<Object::Priority, Object*, std::greater<>>;
    Queue pending;
    // Where each pending task waits in the queue.
    std::unordered_map<const Object*, Queue::iterator> queuedAt;
    std::map<Engine*, Object*> engineToTask;
    std::map<Object*, Engine*> taskToEngine;
    std::map<Engine*, QThread*> engineToThread;
    std::set<QThread*> idle;
    Korvel::Util::Scheduler<TaskQueue> scheduler{this, &TaskQueue::processQueue, 0};
};

}  // namespace Task
