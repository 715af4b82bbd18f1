#include "logic/Task/TaskQueue.h"

#include "logic/Task/Engine.h"

#include <interface/Task/Executor.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QThread>

#include <algorithm>
#include <vector>

namespace Task {

namespace {

QThread::Priority threadPriority(Object::Type type) {
    switch (type) {
    case Object::Computing:
    case Object::Analyzing:
        return QThread::LowPriority;
    default:
        return QThread::LowestPriority;
    }
}

}  // namespace

Controller::TaskQueue::TaskQueue(Controller& controller, Object::Type type)
    : PubSub::Agent(static_cast<const PubSub::Agent&>(controller)), controller(controller), type(type),
      runningLimit(std::max(2, QThread::idealThreadCount())) {
    owner.adder.subscribeAll(typeName());
}

Controller::TaskQueue::~TaskQueue() {
    // Stop and join every worker, running or idle, before anything they use
    // goes; the engines' schedulers go with the engines, so no completion
    // is delivered afterwards.
    std::set<QThread*> threads = idle;
    for (const auto& [engine, thread] : engineToThread) {
        engine->cancel();
        threads.insert(thread);
    }
    for (QThread* thread : threads) {
        thread->quit();
        thread->wait();
    }
    for (const auto& [engine, thread] : engineToThread) {
        if (!engineToTask.count(engine))
            delete engine->executor();
        delete engine;
    }
    // Whoever still follows a task hears of its removal before it goes.
    std::vector<Object*> owned;
    for (const auto& [task, entry] : objects)
        if (entry)
            owned.push_back(entry);
    for (Object* task : owned) {
        View::removeRequested(task);
        delete task->executor;
        delete task;
    }
}

void Controller::TaskQueue::setLimits(int running, int idleKept) {
    runningLimit = running;
    idleThreads = idleKept;
}

bool Controller::TaskQueue::busy() const {
    return !engineToTask.empty() || !pending.empty();
}

void Controller::TaskQueue::addRequested(Object* task) {
    if (task->type != type)
        return;
    // Queued before the addition is announced, so that a receiver may
    // cancel or remove it at once.
    queuedAt[task] = pending.emplace(task->priority, task);
    View::addRequested(task);
    scheduler.schedule();
}

void Controller::TaskQueue::changeRequested(Object* task, Object* wanted) {
    if (task->type != type)
        return;
    if (wanted->state == Object::Cancelled && task->state == Object::Started)
        if (const auto running = taskToEngine.find(task); running != taskToEngine.end())
            running->second->cancel();
    View::changeRequested(task, wanted);
}

void Controller::TaskQueue::removeRequested(Object* task) {
    if (task->type != type)
        return;
    View::removeRequested(task);
    if (const auto queued = queuedAt.find(task); queued != queuedAt.end()) {
        pending.erase(queued->second);
        queuedAt.erase(queued);
    }
    if (const auto running = taskToEngine.find(task); running != taskToEngine.end()) {
        // The engine keeps the executor until the job has stopped.
        Engine* engine = running->second;
        taskToEngine.erase(running);
        engineToTask.erase(engine);
        engine->cancel();
    } else {
        delete task->executor;
    }
    delete task;
    controller.updateBusyStatus();
}

void Controller::TaskQueue::processQueue() {
    while (static_cast<int>(engineToThread.size()) < runningLimit) {
        const auto next = std::find_if(pending.begin(), pending.end(), [](const auto& entry) {
            return entry.second->state != Object::Cancelled;
        });
        if (next == pending.end())
            return;
        Object* task = next->second;
        pending.erase(next);
        queuedAt.erase(task);
        startTask(task);
    }
}

void Controller::TaskQueue::startTask(Object* task) {
    auto* engine = new Engine(*this, task->executor);
    engineToTask[engine] = task;
    taskToEngine[task] = engine;
    QThread* thread = obtainThreadFor(task);
    engineToThread[engine] = thread;
    engine->moveToThread(thread);
    change(task)->state = Object::Started;
    QCoreApplication::postEvent(engine, new QEvent(QEvent::User));
    controller.updateBusyStatus();
}

QThread* Controller::TaskQueue::obtainThreadFor(Object*) {
    if (!idle.empty()) {
        QThread* thread = *idle.begin();
        idle.erase(idle.begin());
        return thread;
    }
    auto* thread = new QThread(this);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->setObjectName(QStringLiteral("Task::Controller: ") + QLatin1String(TaskTypeStr(type)));
    thread->start(threadPriority(type));
    return thread;
}

void Controller::TaskQueue::freeThread(Engine* engine) {
    const auto entry = engineToThread.find(engine);
    if (entry == engineToThread.end())
        return;
    QThread* thread = entry->second;
    engineToThread.erase(entry);
    if (static_cast<int>(idle.size()) < idleThreads) {
        idle.insert(thread);
        return;
    }
    thread->quit();
    thread->wait();
}

void Controller::TaskQueue::engineReported(Engine* engine) {
    const auto entry = engineToTask.find(engine);
    if (entry == engineToTask.end())
        return;
    Object* task = entry->second;
    const double progress = engine->progress();
    // A cancelled task hears nothing more, however its job winds down.
    if (progress < 0 || progress > 1 || progress == task->progress || task->state == Object::Cancelled)
        return;
    change(task)->progress = progress;
}

void Controller::TaskQueue::engineFinished(Engine* engine) {
    retire(engine, Object::Finished);
}

void Controller::TaskQueue::engineCancelled(Engine* engine) {
    retire(engine, Object::Cancelled);
}

void Controller::TaskQueue::retire(Engine* engine, Object::State endState) {
    freeThread(engine);
    Object* task = nullptr;
    if (const auto entry = engineToTask.find(engine); entry != engineToTask.end()) {
        task = entry->second;
        engineToTask.erase(entry);
        taskToEngine.erase(task);
    } else {
        delete engine->executor();
    }
    delete engine;
    // Published after the task has left the running tables, so that its
    // receivers may remove it at once.
    if (task && task->state != endState)
        change(task)->state = endState;
    controller.updateBusyStatus();
    scheduler.schedule();
}

}  // namespace Task
