#pragma once

#include "relaybus/Agent.h"

#include <functional>
#include <map>
#include <set>
#include <unordered_set>
#include <string>

namespace PubSub {

class Object;
class Dispatcher;

namespace Details {

class Message;

// The subscription record of one endpoint: its handlers by message type
// name, and the routing objects and routing types it is subscribed to.
// Every operation is made on the GUI thread.
class SubscriberBase : public virtual PubSub::Agent {
public:
    using Handler = std::function<void(const Message&)>;

    SubscriberBase();
    SubscriberBase(const SubscriberBase&) = delete;
    SubscriberBase& operator=(const SubscriberBase&) = delete;
    // Delists the endpoint; no handler of it is called afterwards.
    ~SubscriberBase() override;

    // Keeps a copy of the handler under the message type name. A second
    // handler under a name already taken is ignored.
    void registerMe(const std::string& typeName, const Handler& handler);

    void subscribe(const PubSub::Object* object);
    void unsubscribe(const PubSub::Object* object);
    void subscribeAll(const std::string& typeName);
    void unsubscribeAll(const std::string& typeName);
    bool isSubscribed(const PubSub::Object* object) const;
    bool isSubscribed(const std::string& typeName) const;

private:
    friend class PubSub::Dispatcher;

    std::map<std::string, Handler, std::less<>> handlers;
    std::unordered_set<const PubSub::Object*> objects;
    std::set<std::string, std::less<>> types;
};

}  // namespace Details
}  // namespace PubSub
