#pragma once

#include <interface/Download/Info.h>
#include <relaybus/Object.h>

#include <map>

namespace Download {

// The items of kind T that one requester wants on disk, each with its
// download state. It routes its own object-view messages; it has no object
// id and is never archived. Copies hold the same item pointers; the items
// are never freed by it.
template <class T>
class Object : public virtual PubSub::Object {
public:
    Object() = default;
    Object(const Object&) = default;
    // Takes the entries over and leaves the source's empty.
    Object(Object&& other) noexcept : entries(std::move(other.entries)) { other.entries.clear(); }
    Object& operator=(Object&& other) noexcept {
        entries = std::move(other.entries);
        other.entries.clear();
        return *this;
    }

    std::map<const T*, Info> entries;
};

}  // namespace Download
