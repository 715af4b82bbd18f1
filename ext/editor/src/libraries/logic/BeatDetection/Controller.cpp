#include "logic/BeatDetection/Controller.h"

#include "logic/BeatDetection/BeatDetectorForFileImpl.h"
#include "logic/BeatDetection/BeatDetectorImpl.h"

#include <interface/BeatDetection/Object.h>
#include <interface/Types/String.h>

#include <engine/IStreamAudio.h>
#include <engine/core/CoreManager.h>

#include <boost/exception/diagnostic_information.hpp>

#include <glog/logging.h>

#include <QtCore/QTimer>

namespace BeatDetection {

// A detect request waiting for its audio stream.
struct Controller::Wait {
    const SubscriptionObject* routing;
    std::weak_ptr<const void> lifetime;
    std::unique_ptr<StreamObject> stream;
    std::unique_ptr<QTimer> timer;
};

Controller::Controller(int streamWaitLimit)
    : PubSub::Agent("BeatDetection::Controller"), streamWaitLimit_(streamWaitLimit) {
    subscribeAll(typeid(SubscriptionObject).name());
}

Controller::~Controller() {
    for (auto& wait : waits_)
        if (streamIsObserved(wait.first))
            Stream::View<Media::Audio, Korvel::Proc::IStreamAudio>::doRemove(wait.first);
    for (auto& stream : released_)
        if (streamIsObserved(stream.get()))
            Stream::View<Media::Audio, Korvel::Proc::IStreamAudio>::doRemove(stream.get());
}

void Controller::publish(const SubscriptionObject* routing, Object* rhythm, Progress::State state, double progress) {
    PubSub::publish(DetectionNotification(routing, rhythm, state, progress));
}

void Controller::startTask(const SubscriptionObject* routing, BeatDetector* detector, Task::Object::Type type) {
    auto* task = new Task::Object;
    task->type = type;
    task->priority = 1;
    task->executor = detector;
    jobs_.add(task, routing, detector);
    Task::View::doAdd(task, false);
}

void Controller::notify(const DetectRequest& request) {
    const SubscriptionObject* routing = request.object;
    if (!routing || !request.audio)
        return;
    jobs_.activate(routing);
    auto wait = std::make_unique<Wait>();
    wait->routing = routing;
    wait->lifetime = routing->lifetime();
    wait->stream = std::make_unique<StreamObject>();
    wait->stream->source = request.audio;
    wait->stream->isUsing = true;
    const StreamObject* object = wait->stream.get();
    wait->timer = std::make_unique<QTimer>();
    wait->timer->setSingleShot(true);
    connect(wait->timer.get(), &QTimer::timeout, this, [this, object] { waitExpired(object); });
    waits_[object] = std::move(wait);
    Stream::View<Media::Audio, Korvel::Proc::IStreamAudio>::doAdd(waits_[object]->stream.get(), false);
    const auto it = waits_.find(object);
    if (it == waits_.end())
        return;  // answered inside the add
    if (!streamIsObserved(object)) {
        LOG(ERROR) << "Beat detection failed: nobody provides the audio's stream";
        endWait(object);
        jobs_.deactivate(routing);
        publish(routing, nullptr, Progress::Failed, 0);
        return;
    }
    if (object->isAvailable && object->impl)
        startFromStream(object);
    else
        it->second->timer->start(streamWaitLimit_);
}

void Controller::isAvailable(const StreamObject* object, bool value) {
    if (value && object->impl && waits_.count(object))
        startFromStream(object);
}

std::unique_ptr<Controller::Wait> Controller::endWait(const StreamObject* object) {
    const auto it = waits_.find(object);
    std::unique_ptr<Wait> wait = std::move(it->second);
    waits_.erase(it);
    wait->timer->stop();
    released_.push_back(std::move(wait->stream));
    finalizer_.schedule();
    return wait;
}

void Controller::startFromStream(const StreamObject* object) {
    const boost::intrusive_ptr<Korvel::Proc::IStreamAudio> stream = object->impl;
    const std::unique_ptr<Wait> wait = endWait(object);
    if (wait->lifetime.expired())
        return;
    BeatDetector* detector;
    try {
        detector = new BeatDetectorImpl(stream, *Korvel::Core::CoreManager::Instance().GetFilterFactory());
    } catch (const std::exception& error) {
        LOG(ERROR) << "Beat detection failed: " << boost::diagnostic_information(error);
        jobs_.deactivate(wait->routing);
        publish(wait->routing, nullptr, Progress::Failed, 0);
        return;
    }
    startTask(wait->routing, detector, Task::Object::Analyzing);
}

void Controller::waitExpired(const StreamObject* object) {
    if (!waits_.count(object))
        return;
    const std::unique_ptr<Wait> wait = endWait(object);
    if (wait->lifetime.expired())
        return;
    LOG(ERROR) << "Beat detection failed: the audio's stream was not ready in time";
    jobs_.deactivate(wait->routing);
    publish(wait->routing, nullptr, Progress::Failed, 0);
}

void Controller::notify(const DetectBeatsFromFileRequest& request) {
    const SubscriptionObject* routing = request.object;
    if (!routing)
        return;
    jobs_.activate(routing);
    startTask(routing, new BeatDetectorForFileImpl(request.path ? *request.path : Types::String()),
              Task::Object::Computing);
}

void Controller::notify(const CancelRequest& request) {
    const SubscriptionObject* routing = request.object;
    if (!routing || !jobs_.isActive(routing))
        return;
    jobs_.deactivate(routing);
    if (const Task::Object* task = jobs_.taskOf(routing)) {
        // A paused analysis runs on to the point where it sees the cancel.
        jobs_.executor(task)->resume();
        const double progress = task->progress;
        Task::View::change(task)->state = Task::Object::Cancelled;
        publish(routing, nullptr, Progress::Cancelled, progress);
        return;
    }
    for (auto& wait : waits_)
        if (wait.second->routing == routing && !wait.second->lifetime.expired()) {
            endWait(wait.first);
            break;
        }
    publish(routing, nullptr, Progress::Cancelled, 0);
}

void Controller::notify(const PauseRequest& request) {
    if (const Task::Object* task = request.object ? jobs_.taskOf(request.object) : nullptr)
        jobs_.executor(task)->pause();
}

void Controller::notify(const ResumeRequest& request) {
    if (const Task::Object* task = request.object ? jobs_.taskOf(request.object) : nullptr)
        jobs_.executor(task)->resume();
}

void Controller::progressChanged(const Task::Object* task) {
    const SubscriptionObject* routing = jobs_.routing(task);
    if (routing && jobs_.isActive(routing) && task->state != Task::Object::Cancelled)
        publish(routing, nullptr, Progress::Running, task->progress);
}

void Controller::taskCancelled(const Task::Object* task) { finalizer_.schedule(); }

void Controller::taskFinished(const Task::Object* task) {
    finalizer_.schedule();
    BeatDetector* detector = jobs_.executor(task);
    const SubscriptionObject* routing = jobs_.routing(task);
    if (!detector || !routing)
        return;
    const bool active = jobs_.isActive(routing);
    jobs_.deactivate(routing);
    if (!active)
        return;  // cancelled: the client has heard the end already
    if (detector->result() == BeatDetector::Failed) {
        // The same line as an empty result, which support scripts look for.
        LOG(ERROR) << "Detected beat map is empty";
        publish(routing, nullptr, Progress::Failed, 1.0);
        return;
    }
    auto beats = detector->beats();
    Object* rhythm = nullptr;
    if (beats.empty()) {
        LOG(ERROR) << "Detected beat map is empty";
    } else {
        rhythm = new Object;
        rhythm->interval = rhythmInterval;
        rhythm->beats = std::move(beats);
    }
    publish(routing, rhythm, Progress::Finished, 1.0);
}

void Controller::finalize() {
    for (const Task::Object* task : jobs_.tasks())
        if (task->state == Task::Object::Cancelled || task->state == Task::Object::Finished) {
            jobs_.erase(task);
            Task::View::doRemove(task);
        }
    auto released = std::move(released_);
    released_.clear();
    for (auto& stream : released)
        if (streamIsObserved(stream.get()))
            Stream::View<Media::Audio, Korvel::Proc::IStreamAudio>::doRemove(stream.get());
}

}  // namespace BeatDetection
