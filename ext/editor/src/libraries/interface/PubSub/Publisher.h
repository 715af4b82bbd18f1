#pragma once

#include <relaybus/Agent.h>
#include <relaybus/Dispatcher.h>

namespace PubSub {

namespace Details {

// Declares that an endpoint sends M; adds no operation.
template <class M>
class SinglePublisher : public virtual PubSub::Agent {
public:
    ~SinglePublisher() override = default;
};

}  // namespace Details

template <class M, class... Ms>
class Publisher : public Details::SinglePublisher<M>, public Publisher<Ms...> {};

template <class M>
class Publisher<M> : public Details::SinglePublisher<M> {};

// Delivers a message to every subscribed endpoint before returning.
inline void publish(const Details::Message& message) {
    Dispatcher::instance()->dispatch(message);
}

}  // namespace PubSub
