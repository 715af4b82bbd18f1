#pragma once

#include <interface/AppEvents/Messages.h>
#include <interface/PubSub/Publisher.h>

namespace AppEvents {

// Publishes one application event or tutorial state; made on the stack for
// that one call.
class Sender : public PubSub::Publisher<AppEventNotification, TutorialStateNotification> {
public:
    Sender() : PubSub::Agent("AppEvents::Sender") {}
    void send(Event event) { PubSub::publish(AppEventNotification(event)); }
    void sendTutorialState(bool shown) { PubSub::publish(TutorialStateNotification(shown)); }
};

// The event, published through a sender of its own.
inline void publish(Event event) { Sender().send(event); }

}  // namespace AppEvents
