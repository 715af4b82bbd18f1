#pragma once

#include <interface/AppEvents/Messages.h>
#include <interface/PubSub/Publisher.h>

namespace AppEvents {

// Publishes one application event; made on the stack for that one call.
class Sender : public PubSub::Publisher<AppEventNotification> {
public:
    Sender() : PubSub::Agent("AppEvents::Sender") {}
    void send(Event event) { PubSub::publish(AppEventNotification(event)); }
};

// The event, published through a sender of its own.
inline void publish(Event event) { Sender().send(event); }

}  // namespace AppEvents
