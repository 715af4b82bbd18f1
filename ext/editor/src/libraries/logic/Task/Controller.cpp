#include "logic/Task/Controller.h"

#include "logic/Task/TaskQueue.h"

#include <QtCore/QThread>

#include <algorithm>

namespace Task {

Controller::Controller() : PubSub::Agent("Task::Controller") {
    computing = std::make_unique<TaskQueue>(*this, Object::Computing);
    blocking = std::make_unique<TaskQueue>(*this, Object::Blocking);
    analyzing = std::make_unique<TaskQueue>(*this, Object::Analyzing);
    const int computingLimit = std::max(2, QThread::idealThreadCount());
    computing->setLimits(computingLimit, computingLimit);
    blocking->setLimits(16, 0);
    analyzing->setLimits(2, 2);
    owner.adder.subscribeAll(typeName());
}

Controller::~Controller() {
    analyzing.reset();
    blocking.reset();
    computing.reset();
}

void Controller::updateBusyStatus() {
    // A queue is null while the controller is being destroyed.
    const auto queueBusy = [](const std::unique_ptr<TaskQueue>& queue) { return queue && queue->busy(); };
    const bool nowBusy = queueBusy(computing) || queueBusy(blocking) || queueBusy(analyzing);
    if (nowBusy == busy)
        return;
    busy = nowBusy;
    if (busy)
        emit isBusy();
    else
        emit isIdle();
}

}  // namespace Task
