#include "relaybus/Dispatcher.h"

#include "relaybus/AddressMap.h"
#include "relaybus/EndpointList.h"
#include "relaybus/MessageBase.h"
#include "relaybus/SubscriberBase.h"

#include <glog/logging.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <typeinfo>
#include <vector>

namespace PubSub {

using Details::EndpointList;
using Details::SubscriberBase;

namespace {

// One receiver fixed when a dispatch begins. The serial tells an endpoint
// from a later one that took the same address during the delivery.
struct Receiver {
    SubscriberBase* endpoint;
    std::uint64_t serial;
    std::size_t handler;  // in the endpoint's handlers
};

}  // namespace

struct Dispatcher::Impl {
    // Enlisted endpoints, each with the serial of its enlisting.
    Details::AddressMap<SubscriberBase, std::uint64_t> enlisted;
    std::uint64_t nextSerial = 1;
    // Subscriptions by routing object, and by routing type name and then
    // by the name of a message type the endpoint handles, both interned: a
    // message routed by its type visits only the endpoints that take it.
    Details::AddressMap<Object, EndpointList> byObject;
    Details::AddressMap<std::string, Details::AddressMap<std::string, EndpointList>> byType;
    // The interned routing type name last dispatched with each message type.
    Details::AddressMap<std::string, const std::string*> routingTypes;
    // One receiver buffer per nesting depth, reused so that a dispatch does
    // not allocate; a deque keeps outer buffers in place when it grows.
    std::deque<std::vector<Receiver>> buffers;
    std::size_t depth = 0;

    bool isCurrent(const Receiver& r) const {
        const std::uint64_t* serial = enlisted.find(r.endpoint);
        return serial && *serial == r.serial;
    }

    // `routing` is the interned routing type name, or null.
    static bool subscribedToType(const SubscriberBase& endpoint, const std::string* routing) {
        return routing && std::find(endpoint.types.begin(), endpoint.types.end(), routing) != endpoint.types.end();
    }

    static bool stillSubscribed(const SubscriberBase& endpoint, const Object* object, const std::string* routing,
                                const std::string& type) {
        if ((object && endpoint.isSubscribed(object)) || subscribedToType(endpoint, routing))
            return true;
        // A handler may have used the routing type's name for the first time.
        return !routing && endpoint.isSubscribed(type);
    }

    // The interned copy of a message's routing type name; null while no
    // endpoint has used the name. A message type nearly always comes with
    // one routing type, so its last one is tried first.
    const std::string* routingTypeOf(const std::string* messageType, const std::string& type) {
        if (const std::string** known = routingTypes.find(messageType); known && **known == type)
            return *known;
        const std::string* interned = Details::findInterned(type);
        if (interned)
            *routingTypes.tryEmplace(messageType).first = interned;
        return interned;
    }
};

namespace {

class DepthGuard {
public:
    explicit DepthGuard(std::size_t& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    std::size_t& depth_;
};

}  // namespace

Dispatcher::Dispatcher() : impl_(std::make_unique<Impl>()) {}

Dispatcher::~Dispatcher() = default;

Dispatcher* Dispatcher::instance() {
    // Never destroyed: endpoints with static storage delist at exit.
    static Dispatcher* const dispatcher = new Dispatcher();
    return dispatcher;
}

// At verbose level 1 the log names each endpoint that joins and leaves.
void Dispatcher::enlist(SubscriberBase* endpoint) {
    if (!impl_->enlisted.tryEmplace(endpoint, impl_->nextSerial).second)
        return;
    ++impl_->nextSerial;
    VLOG(1) << "Endpoint joined: " << endpoint->name();
}

void Dispatcher::delist(SubscriberBase* endpoint) noexcept {
    if (impl_->enlisted.erase(endpoint))
        VLOG(1) << "Endpoint left: " << endpoint->name();
    endpoint->objects.forEach([&](const Object* object, const auto&) { unindexObject(endpoint, object); });
    for (const std::string* type : endpoint->types)
        unindexType(endpoint, *type);
    endpoint->objects.clear();
    endpoint->types.clear();
}

void Dispatcher::dispatch(const Details::Message& message) {
    const char* messageType = typeid(message).name();
    // A message type that no endpoint ever handled has no receiver.
    const std::string* handled = Details::findInterned(messageType);
    if (!handled)
        return;
    const Object* object = message.routingObject();
    const std::string& type = message.objectType();

    Impl& d = *impl_;
    const std::string* routing = d.routingTypeOf(handled, type);
    if (d.buffers.size() <= d.depth)
        d.buffers.emplace_back();
    std::vector<Receiver>& receivers = d.buffers[d.depth];
    receivers.clear();
    DepthGuard guard(d.depth);

    auto collect = [&](SubscriberBase* endpoint) {
        const std::uint64_t* serial = d.enlisted.find(endpoint);
        if (!serial)
            return;
        const std::size_t handler = endpoint->handlerOf(handled);
        if (handler == std::string::npos)
            return;
        receivers.push_back({endpoint, *serial, handler});
    };

    if (routing)
        if (const auto* byMessage = d.byType.find(routing))
            if (const EndpointList* taking = byMessage->find(handled))
                for (SubscriberBase* endpoint : *taking)
                    collect(endpoint);
    if (object) {
        if (const EndpointList* subscribed = d.byObject.find(object))
            for (SubscriberBase* endpoint : *subscribed)
                if (!Impl::subscribedToType(*endpoint, routing))  // already taken by its type
                    collect(endpoint);
    }

    for (const Receiver& receiver : receivers) {
        if (!d.isCurrent(receiver) || !Impl::stillSubscribed(*receiver.endpoint, object, routing, type))
            continue;
        receiver.endpoint->handlers[receiver.handler].handler(message);
    }
}

void Dispatcher::indexObject(SubscriberBase* endpoint, const Object* object) {
    impl_->byObject.tryEmplace(object).first->add(endpoint);
}

void Dispatcher::unindexObject(SubscriberBase* endpoint, const Object* object) {
    EndpointList* subscribed = impl_->byObject.find(object);
    if (!subscribed)
        return;
    subscribed->remove(endpoint);
    if (subscribed->empty())
        impl_->byObject.erase(object);
}

void Dispatcher::indexType(SubscriberBase* endpoint, const std::string& typeName) {
    for (const auto& handler : endpoint->handlers)
        indexHandler(endpoint, typeName, *handler.type);
}

void Dispatcher::indexHandler(SubscriberBase* endpoint, const std::string& typeName, const std::string& messageType) {
    impl_->byType.tryEmplace(&typeName).first->tryEmplace(&messageType).first->add(endpoint);
}

void Dispatcher::unindexType(SubscriberBase* endpoint, const std::string& typeName) {
    auto* byMessage = impl_->byType.find(&typeName);
    if (!byMessage)
        return;
    for (const auto& handler : endpoint->handlers) {
        EndpointList* taking = byMessage->find(handler.type);
        if (!taking)
            continue;
        taking->remove(endpoint);
        if (taking->empty())
            byMessage->erase(handler.type);
    }
    if (byMessage->empty())
        impl_->byType.erase(&typeName);
}

}  // namespace PubSub
