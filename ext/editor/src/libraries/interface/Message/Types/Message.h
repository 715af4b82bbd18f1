#pragma once

#include <interface/PubSub/Message.h>

namespace Message::Types {

// Intermediate envelopes: they add nothing, they say what a message is for.
template <class T>
class Message : public PubSub::Message<T> {
public:
    using PubSub::Message<T>::Message;
};

template <class T>
class Request : public Message<T> {
public:
    using Message<T>::Message;
};

template <class T>
class Notification : public Message<T> {
public:
    using Message<T>::Message;
};

}  // namespace Message::Types
