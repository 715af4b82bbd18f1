#include "logic/Statistics/ModelHelpers.h"

#include "logic/Statistics/TrackingHelper.h"

#include <interface/Media/File.h>
#include <interface/Slideshow/Object.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <typeinfo>

namespace Statistics {

namespace {

const std::string agentName = "Statistics::Controller";

}  // namespace

Controller::StateHelper::StateHelper(Controller* controller) : PubSub::Agent(agentName), controller_(controller) {
    Message::View<State::LoadState<Timeline::Object>>::observeAll();
    Message::View<State::ExportState<Timeline::Object>>::observeAll();
    PubSub::Subscriber<State::NewProjectDoneNotification>::subscribeAll(typeid(State::NewProject).name());
}

const State::ExportState<Timeline::Object>* Controller::StateHelper::exportState() const {
    const auto& states = Message::View<State::ExportState<Timeline::Object>>::objects;
    return states.empty() ? nullptr : states.begin()->first;
}

void Controller::StateHelper::loadStateRemoved(const State::LoadState<Timeline::Object>* state) {
    controller_->tracking().projectOpened(state);
}

void Controller::StateHelper::notify(const State::NewProjectDoneNotification& message) {
    controller_->tracking().newProjectDialogDone(message.object);
}

Controller::TimelineHelper::TimelineHelper(Controller* controller)
    : PubSub::Agent(agentName), controller_(controller) {
    Message::View<State::ExportState<Timeline::Object>>::observeAll();
    for (const char* type : {typeid(Timeline::Object).name(), typeid(Slideshow::Object).name(),
                             typeid(Media::File).name()})
        subscribeAll(type);
}

void Controller::TimelineHelper::exportStateChanged(const State::ExportState<Timeline::Object>* current,
                                                    const State::ExportState<Timeline::Object>* previous) {
    TrackingHelper& tracking = controller_->tracking();
    if (current->isStarted && !previous->isStarted)
        tracking.exportStarted();
    if (current->isFinished && !previous->isFinished) {
        if (current->isFailed)
            tracking.exportFailed();
        else
            tracking.exportFinished();
    }
}

void Controller::TimelineHelper::notify(const Timeline::FreezeFrameRequest&) {
    controller_->tracking().fileFreezed();
}

void Controller::TimelineHelper::notify(const Timeline::SplitRequest&) {
    controller_->tracking().splitRequested();
}

void Controller::TimelineHelper::notify(const Slideshow::DoneNotification& message) {
    controller_->tracking().slideshowDone(message.object);
}

void Controller::TimelineHelper::notify(const Timeline::UserFileAnalyzedNotification& message) {
    if (message.object->isFailed)
        controller_->tracking().fileFailed(message.object);
    else
        controller_->tracking().fileOpened(message.object);
}

void Controller::TimelineHelper::notify(const Timeline::PanZoomPresetSelectedNotification& message) {
    controller_->tracking().panNzoomPresetApplied(message.preset);
}

Controller::StabilizeHelper::StabilizeHelper(Controller* controller)
    : PubSub::Agent(agentName), controller_(controller) {
    subscribeAll(typeid(Types::String).name());
    subscribeAll(typeid(Timeline::Object).name());
}

void Controller::StabilizeHelper::notify(const Stabilization::FileStabilizeRequest& message) {
    controller_->tracking().stabilizationStarted(message.settings);
}

void Controller::StabilizeHelper::notify(const Timeline::ChangeStabilizationRequest&) {
    controller_->tracking().stabilizationApplied();
}

}  // namespace Statistics
