#pragma once

#include <memory>

namespace Serialize {

class ISerializable;

// Keeps objects that their user no longer needs and deletes them when it is
// cleared or destroyed.
class Trash {
public:
    Trash();
    ~Trash();
    Trash(const Trash&) = delete;
    Trash& operator=(const Trash&) = delete;

    // Takes ownership; pushing an object that is already held changes nothing.
    void push(const ISerializable* object);
    // Gives the object up without deleting it; nothing when it is not held.
    void release(const ISerializable* object);
    // Deletes every object held; the trash stays usable.
    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Serialize
