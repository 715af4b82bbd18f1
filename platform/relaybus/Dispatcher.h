#pragma once

#include <memory>
#include <string>

namespace PubSub {

class Object;

namespace Details {
class Message;
class SubscriberBase;
}  // namespace Details

// The one dispatcher of the process. Delivery is synchronous on the caller's
// thread: every receiver's handler has run when dispatch() returns. The
// receivers of a message are those enlisted and subscribed when its dispatch
// begins and still enlisted and subscribed when their turn comes; handlers
// may dispatch, subscribe, unsubscribe and create or destroy endpoints.
// All calls come from the GUI thread.
class Dispatcher {
public:
    // Lives until the process ends, also while static endpoints are destroyed.
    static Dispatcher* instance();

    // Enlisting an enlisted endpoint changes nothing.
    void enlist(Details::SubscriberBase* endpoint);
    // Idempotent; the endpoint is never called afterwards.
    void delist(Details::SubscriberBase* endpoint) noexcept;
    void dispatch(const Details::Message& message);

private:
    friend class Details::SubscriberBase;

    Dispatcher();
    ~Dispatcher();

    void indexObject(Details::SubscriberBase* endpoint, const Object* object);
    void unindexObject(Details::SubscriberBase* endpoint, const Object* object);
    // The type names are the interned ones, told apart by address.
    void indexType(Details::SubscriberBase* endpoint, const std::string& typeName);
    void unindexType(Details::SubscriberBase* endpoint, const std::string& typeName);
    // A handler added to an endpoint subscribed to `typeName`.
    void indexHandler(Details::SubscriberBase* endpoint, const std::string& typeName, const std::string& messageType);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace PubSub
