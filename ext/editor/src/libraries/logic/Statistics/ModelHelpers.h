#pragma once

#include <logic/Statistics/Controller.h>

#include <interface/PubSub/Subscriber.h>
#include <interface/Stabilization/Messages.h>
#include <interface/State/ExportStateView.h>
#include <interface/State/LoadStateView.h>
#include <interface/State/Messages.h>
#include <interface/Slideshow/Messages.h>
#include <interface/Timeline/Messages.h>

namespace Timeline {
class Object;
}

// The helpers that turn model changes into calls of the tracking helper.
namespace Statistics {

// Project loads, the export state and the start dialog's outcome.
class Controller::StateHelper : public State::LoadStateView<Timeline::Object>,
                                public State::ExportStateView<Timeline::Object>,
                                public PubSub::Subscriber<State::NewProjectDoneNotification> {
public:
    explicit StateHelper(Controller* controller);

    // The project timeline's export state; null while there is none.
    const State::ExportState<Timeline::Object>* exportState() const;

    void loadStateRemoved(const State::LoadState<Timeline::Object>* state) override;
    void notify(const State::NewProjectDoneNotification& message) override;

private:
    Controller* controller_;
};

// Export progress, freeze frames, splits, slideshows, analysed user files
// and pan-and-zoom presets.
class Controller::TimelineHelper : public State::ExportStateView<Timeline::Object>,
                                   public PubSub::Subscriber<Timeline::FreezeFrameRequest, Timeline::SplitRequest,
                                                             Slideshow::DoneNotification,
                                                             Timeline::UserFileAnalyzedNotification,
                                                             Timeline::PanZoomPresetSelectedNotification> {
public:
    explicit TimelineHelper(Controller* controller);

    void exportStateChanged(const State::ExportState<Timeline::Object>* current,
                            const State::ExportState<Timeline::Object>* previous) override;
    void notify(const Timeline::FreezeFrameRequest& message) override;
    void notify(const Timeline::SplitRequest& message) override;
    void notify(const Slideshow::DoneNotification& message) override;
    void notify(const Timeline::UserFileAnalyzedNotification& message) override;
    void notify(const Timeline::PanZoomPresetSelectedNotification& message) override;

private:
    Controller* controller_;
};

// File stabilization and the stabilization of a clip.
class Controller::StabilizeHelper
    : public PubSub::Subscriber<Stabilization::FileStabilizeRequest, Timeline::ChangeStabilizationRequest> {
public:
    explicit StabilizeHelper(Controller* controller);

    void notify(const Stabilization::FileStabilizeRequest& message) override;
    void notify(const Timeline::ChangeStabilizationRequest& message) override;

private:
    Controller* controller_;
};

}  // namespace Statistics
