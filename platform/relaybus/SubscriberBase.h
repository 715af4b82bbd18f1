#pragma once

#include "relaybus/Agent.h"
#include "relaybus/AddressMap.h"

#include <boost/container/small_vector.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace PubSub {

class Object;
class Dispatcher;

namespace Details {

class Message;

// The one copy of a message or routing type name that every endpoint keys
// its records by, made at the first use and kept until the process ends.
const std::string& internedName(std::string_view name);
// The interned copy, or null while no endpoint has used the name.
const std::string* findInterned(std::string_view name);

// The subscription record of one endpoint: its handlers by message type
// name, and the routing objects and routing types it is subscribed to.
// The names are interned, so a record costs no text of its own.
// Every operation is made on the GUI thread.
class SubscriberBase : public virtual PubSub::Agent {
public:
    using Handler = std::function<void(const Message&)>;

    SubscriberBase() = default;
    SubscriberBase(const SubscriberBase&) = delete;
    SubscriberBase& operator=(const SubscriberBase&) = delete;
    // Delists the endpoint; no handler of it is called afterwards.
    ~SubscriberBase() override;

    // Keeps a copy of the handler under the message type name. A second
    // handler under a name already taken is ignored.
    void registerMe(std::string_view typeName, const Handler& handler);

    void subscribe(const PubSub::Object* object);
    void unsubscribe(const PubSub::Object* object);
    void subscribeAll(std::string_view typeName);
    void unsubscribeAll(std::string_view typeName);
    bool isSubscribed(const PubSub::Object* object) const;
    bool isSubscribed(std::string_view typeName) const;

private:
    friend class PubSub::Dispatcher;

    // What the set of routing objects holds for each.
    struct Subscribed {};

    struct Registered {
        const std::string* type;  // interned
        Handler handler;
    };

    // The position in `handlers` of the handler of an interned message type
    // name; npos when there is none. Handlers are never removed.
    std::size_t handlerOf(const std::string* type) const;

    // An endpoint handles a few message types and routing types: the lists
    // are searched in turn. Most endpoints handle one to three message
    // types, held in place: an endpoint costs no allocation of its own for
    // them.
    boost::container::small_vector<Registered, 3> handlers;
    AddressMap<PubSub::Object, Subscribed> objects;
    std::vector<const std::string*> types;
};

}  // namespace Details
}  // namespace PubSub
