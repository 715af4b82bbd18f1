#pragma once

#include <relaybus/Dispatcher.h>
#include <relaybus/SubscriberBase.h>

#include <typeinfo>

namespace PubSub {

namespace Details {

// Handles one message type. Virtual inheritance keeps one part per type,
// so an endpoint that lists M twice still has one handler for it.
template <class M>
class Subscriber : public virtual SubscriberBase {
public:
    Subscriber() {
        registerMe(typeid(M).name(), [this](const Details::Message& message) {
            notify(static_cast<const M&>(message));
        });
    }
    virtual void notify(const M& message) = 0;
    ~Subscriber() override = default;
};

}  // namespace Details

// An endpoint base over several message types; enlists the endpoint with the
// dispatcher once the handlers of its types are registered.
template <class... Ms>
class Subscriber : public virtual Details::Subscriber<Ms>... {
public:
    Subscriber() { Dispatcher::instance()->enlist(static_cast<Details::SubscriberBase*>(this)); }
    // Stops deliveries before the endpoint's handlers become unusable.
    ~Subscriber() { Dispatcher::instance()->delist(static_cast<Details::SubscriberBase*>(this)); }
};

}  // namespace PubSub
