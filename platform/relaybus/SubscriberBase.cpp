#include "relaybus/SubscriberBase.h"

#include "relaybus/Dispatcher.h"

#include <glog/logging.h>

namespace PubSub::Details {

SubscriberBase::SubscriberBase() = default;

SubscriberBase::~SubscriberBase() {
    Dispatcher::instance()->delist(this);
}

void SubscriberBase::registerMe(const std::string& typeName, const Handler& handler) {
    if (!handlers.emplace(typeName, handler).second) {
        LOG(WARNING) << "Endpoint '" << name() << "' already handles " << typeName;
        return;
    }
    for (const std::string& type : types)
        Dispatcher::instance()->indexHandler(this, type, typeName);
}

void SubscriberBase::subscribe(const PubSub::Object* object) {
    if (objects.insert(object).second)
        Dispatcher::instance()->indexObject(this, object);
}

void SubscriberBase::unsubscribe(const PubSub::Object* object) {
    if (objects.erase(object))
        Dispatcher::instance()->unindexObject(this, object);
}

void SubscriberBase::subscribeAll(const std::string& typeName) {
    if (types.insert(typeName).second)
        Dispatcher::instance()->indexType(this, typeName);
}

void SubscriberBase::unsubscribeAll(const std::string& typeName) {
    if (types.erase(typeName))
        Dispatcher::instance()->unindexType(this, typeName);
}

bool SubscriberBase::isSubscribed(const PubSub::Object* object) const {
    return objects.count(object) != 0;
}

bool SubscriberBase::isSubscribed(const std::string& typeName) const {
    return types.count(typeName) != 0;
}

}  // namespace PubSub::Details
