#pragma once

#include <interface/PubSub/Publisher.h>
#include <interface/Statistics/Messages.h>

#include <string>

// Reports how a start-up tutorial was closed; made for one report.
class StatHelper : public PubSub::Publisher<Statistics::TutorialAchievedNotification> {
public:
    StatHelper() : PubSub::Agent("TutorialHandler::StatHelper") {}
    void sendTutorialClosed(const std::string& name, int duration,
                            Statistics::TutorialAchievedNotification::Trigger trigger) {
        PubSub::publish(Statistics::TutorialAchievedNotification(name, duration, trigger));
    }
};
