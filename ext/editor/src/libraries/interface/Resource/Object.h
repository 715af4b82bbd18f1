#pragma once

#include <relaybus/Object.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Resource {

// A named resource: the key and kind under which it is registered, and
// what gives it back when the object goes. Not serializable.
class Object : public virtual PubSub::Object {
public:
    enum class Type : std::int32_t { Video = 1, Audio = 2, Image = 3 };

    // Gives a resource back when it is destroyed.
    class Releaser {
    public:
        virtual ~Releaser() = default;
    };

    Object(std::string key, Type type) : key(std::move(key)), type(type) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    // Destroys the releaser first, which gives the resource back.
    virtual ~Object() = default;

    std::string key;
    Type type;
    // Owned; null in a new object.
    std::unique_ptr<Releaser> releaser;
};

}  // namespace Resource
