#pragma once

#include <interface/PubSub/Publisher.h>

// The short-lived publisher of the scene's usage-statistics notifications.
template <class Notification>
class StatisticsHelper : public PubSub::Publisher<Notification> {
public:
    StatisticsHelper() : PubSub::Agent("TimelineScene::StatisticsHelper") {}
    void send(const Notification& notification) { PubSub::publish(notification); }
};
