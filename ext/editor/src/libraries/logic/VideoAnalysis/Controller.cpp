#include "logic/VideoAnalysis/Controller.h"

#include "logic/VideoAnalysis/VideoAnalysisImpl.h"

#include <interface/Types/String.h>

#include <boost/exception/diagnostic_information.hpp>

#include <glog/logging.h>

#include <map>

namespace VideoAnalysis {

namespace {

void publish(const SubscriptionObject* routing, const std::map<long long, double>& scenes, double progress,
             Progress::State state) {
    PubSub::publish(SceneDetectionNotification(routing, scenes, progress, state));
}

}  // namespace

Controller::Controller() : PubSub::Agent("VideoAnalysis::Controller") {
    subscribeAll(typeid(SubscriptionObject).name());
}

Controller::~Controller() = default;

void Controller::notify(const FileSceneDetectRequest& request) {
    const SubscriptionObject* routing = request.object;
    if (!routing)
        return;
    jobs_.activate(routing);
    VideoAnalysisImpl* executor;
    try {
        executor = new VideoAnalysisImpl(request.path ? *request.path : Types::String());
    } catch (const std::exception& error) {
        LOG(ERROR) << "Video analysis failed: " << boost::diagnostic_information(error);
        jobs_.deactivate(routing);
        publish(routing, {}, 0, Progress::Failed);
        return;
    }
    auto* task = new Task::Object;
    task->type = Task::Object::Analyzing;
    task->priority = 0;
    task->executor = executor;
    jobs_.add(task, routing, executor);
    doAdd(task, false);
}

void Controller::notify(const CancelRequest& request) {
    const SubscriptionObject* routing = request.object;
    if (!routing || !jobs_.isActive(routing))
        return;
    const Task::Object* task = jobs_.taskOf(routing);
    if (!task)
        return;
    jobs_.deactivate(routing);
    change(task)->state = Task::Object::Cancelled;
    publish(routing, {}, 0, Progress::Cancelled);
}

void Controller::progressChanged(const Task::Object* task) {
    const SubscriptionObject* routing = jobs_.routing(task);
    if (routing && jobs_.isActive(routing) && task->state != Task::Object::Cancelled)
        publish(routing, {}, task->progress, Progress::Running);
}

void Controller::taskCancelled(const Task::Object* task) { finalizer_.schedule(); }

void Controller::taskFinished(const Task::Object* task) {
    finalizer_.schedule();
    VideoAnalysisImpl* executor = jobs_.executor(task);
    const SubscriptionObject* routing = jobs_.routing(task);
    if (!executor || !routing || !jobs_.isActive(routing))
        return;
    jobs_.deactivate(routing);
    if (executor->failed()) {
        publish(routing, {}, 1.0, Progress::Failed);
        return;
    }
    // Milliseconds; of two frames in one millisecond the earlier counts.
    std::map<long long, double> scenes;
    for (const auto& score : executor->scores())
        scenes.emplace(score.first / 1000, score.second);
    publish(routing, scenes, 1.0, Progress::Finished);
}

void Controller::finalize() {
    for (const Task::Object* task : jobs_.tasks())
        if (task->state == Task::Object::Cancelled || task->state == Task::Object::Finished) {
            jobs_.erase(task);
            doRemove(task);
        }
}

}  // namespace VideoAnalysis
