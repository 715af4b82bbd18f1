#pragma once

#include <relaybus/Agent.h>

#include <memory>

namespace Statistics {

// Turns the editor's statistics messages and model changes into usage
// events for the tracker. Tracking is on for the whole run when sending
// statistics was allowed at construction, and off otherwise; with it off
// nothing reaches the tracker. GUI thread only.
class Controller : public PubSub::Agent {
public:
    class SettingsHelper;
    class TrackingHelper;
    class StateHelper;
    class TimelineHelper;
    class StabilizeHelper;

    Controller();
    ~Controller() override;

    SettingsHelper& settings() const;
    TrackingHelper& tracking() const;
    StateHelper& state() const;

private:
    std::unique_ptr<SettingsHelper> settings_;
    std::unique_ptr<TrackingHelper> tracking_;
    std::unique_ptr<StateHelper> state_;
    std::unique_ptr<TimelineHelper> timeline_;
    std::unique_ptr<StabilizeHelper> stabilize_;
};

}  // namespace Statistics
