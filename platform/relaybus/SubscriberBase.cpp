#include "relaybus/SubscriberBase.h"

#include "relaybus/Dispatcher.h"

#include <glog/logging.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace PubSub::Details {

namespace {

// The interned names, each viewed by its key. Never destroyed: endpoints
// with static storage use it at exit.
std::unordered_map<std::string_view, std::unique_ptr<const std::string>>& interned() {
    static auto* const names = new std::unordered_map<std::string_view, std::unique_ptr<const std::string>>();
    return *names;
}

// The names found lately, by the address of the text asked with: most
// come from typeid, whose texts stay where they are.
struct Recent {
    const char* text;
    const std::string* name;
};
constexpr std::size_t kRecent = 256;

Recent& recentFor(std::string_view name) {
    static std::array<Recent, kRecent> recent{};
    return recent[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % kRecent];
}

}  // namespace

const std::string& internedName(std::string_view name) {
    if (const std::string* known = findInterned(name))
        return *known;
    auto text = std::make_unique<const std::string>(name);
    const std::string& kept = *text;
    interned().emplace(std::string_view(kept), std::move(text));
    return kept;
}

const std::string* findInterned(std::string_view name) {
    Recent& recent = recentFor(name);
    // The same address may hold another text by now.
    if (recent.name && recent.text == name.data() && *recent.name == name)
        return recent.name;
    const auto& names = interned();
    const auto found = names.find(name);
    if (found == names.end())
        return nullptr;
    recent = {name.data(), found->second.get()};
    return recent.name;
}

SubscriberBase::~SubscriberBase() {
    Dispatcher::instance()->delist(this);
}

void SubscriberBase::registerMe(std::string_view typeName, const Handler& handler) {
    const std::string& type = internedName(typeName);
    if (handlerOf(&type) != std::string::npos) {
        LOG(WARNING) << "Endpoint '" << name() << "' already handles " << type;
        return;
    }
    handlers.push_back({&type, handler});
    for (const std::string* routing : types)
        Dispatcher::instance()->indexHandler(this, *routing, type);
}

std::size_t SubscriberBase::handlerOf(const std::string* type) const {
    for (std::size_t i = 0; i < handlers.size(); ++i)
        if (handlers[i].type == type)
            return i;
    return std::string::npos;
}

void SubscriberBase::subscribe(const PubSub::Object* object) {
    if (objects.tryEmplace(object).second)
        Dispatcher::instance()->indexObject(this, object);
}

void SubscriberBase::unsubscribe(const PubSub::Object* object) {
    if (objects.erase(object))
        Dispatcher::instance()->unindexObject(this, object);
}

void SubscriberBase::subscribeAll(std::string_view typeName) {
    if (isSubscribed(typeName))
        return;
    const std::string& type = internedName(typeName);
    types.push_back(&type);
    Dispatcher::instance()->indexType(this, type);
}

void SubscriberBase::unsubscribeAll(std::string_view typeName) {
    const auto found = std::find_if(types.begin(), types.end(),
                                    [typeName](const std::string* type) { return *type == typeName; });
    if (found == types.end())
        return;
    const std::string& type = **found;
    types.erase(found);
    Dispatcher::instance()->unindexType(this, type);
}

bool SubscriberBase::isSubscribed(const PubSub::Object* object) const {
    return objects.contains(object);
}

bool SubscriberBase::isSubscribed(std::string_view typeName) const {
    for (const std::string* type : types)
        if (*type == typeName)
            return true;
    return false;
}

}  // namespace PubSub::Details
