#pragma once

// Notes every outcome that a start dialog publishes when it goes.

#include <interface/PubSub/Subscriber.h>
#include <interface/State/Messages.h>
#include <interface/State/NewProject.h>

#include <typeinfo>
#include <vector>

class StartDialogOutcomes : public PubSub::Subscriber<State::NewProjectDoneNotification> {
public:
    StartDialogOutcomes() : PubSub::Agent("StartDialogOutcomes") { subscribeAll(typeid(State::NewProject).name()); }
    ~StartDialogOutcomes() override { unsubscribeAll(typeid(State::NewProject).name()); }
    void notify(const State::NewProjectDoneNotification& message) override { seen.push_back(*message.object); }

    std::vector<State::NewProject> seen;
};
