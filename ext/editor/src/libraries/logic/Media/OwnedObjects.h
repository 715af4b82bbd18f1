#pragma once

#include <interface/Message/View.h>

#include <string>

namespace Media {

// Owns objects of T for a controller and announces their arrival and
// departure under the controller's agent name. Deletes nothing.
template <class T>
class OwnedObjects : public Message::View<T> {
public:
    explicit OwnedObjects(const std::string& agent) : PubSub::Agent(agent) {}

    void add(T* object) { this->doAdd(object, true); }
    void remove(const T* object) { this->doRemove(object); }
    // The held object that equals `object` by address, or null.
    T* held(const T* object) const {
        const auto entry = this->objects.find(object);
        return entry == this->objects.end() ? nullptr : entry->second;
    }
};

}  // namespace Media
