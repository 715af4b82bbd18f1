#include "logic/Statistics/Controller.h"

#include "logic/Statistics/ModelHelpers.h"
#include "logic/Statistics/SettingsHelper.h"
#include "logic/Statistics/TrackingHelper.h"

namespace Statistics {

Controller::Controller() : PubSub::Agent("Statistics::Controller") {
    settings_ = std::make_unique<SettingsHelper>(this);
    tracking_ = std::make_unique<TrackingHelper>(this);
    state_ = std::make_unique<StateHelper>(this);
    timeline_ = std::make_unique<TimelineHelper>(this);
    stabilize_ = std::make_unique<StabilizeHelper>(this);
}

// The exit event goes first, while every helper still answers.
Controller::~Controller() {
    tracking_.reset();
    settings_.reset();
    timeline_.reset();
    state_.reset();
    stabilize_.reset();
}

Controller::SettingsHelper& Controller::settings() const {
    return *settings_;
}

Controller::TrackingHelper& Controller::tracking() const {
    return *tracking_;
}

Controller::StateHelper& Controller::state() const {
    return *state_;
}

}  // namespace Statistics
