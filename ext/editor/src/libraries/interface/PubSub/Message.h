#pragma once

#include <relaybus/MessageBase.h>
#include <relaybus/Object.h>

#include <string>
#include <typeinfo>

namespace PubSub {

// Envelope of every message routed by an object of type T. The object may
// be null: the message then reaches only endpoints subscribed to all of T.
template <class T>
class Message : public Details::Message {
public:
    explicit Message(const T* object) : object(object), type(typeid(T).name()) {}
    ~Message() override = default;

    const PubSub::Object* routingObject() const override {
        return object ? static_cast<const PubSub::Object*>(object) : nullptr;
    }
    const std::string& objectType() const override { return type; }

    const T* object;
    std::string type;
};

}  // namespace PubSub
