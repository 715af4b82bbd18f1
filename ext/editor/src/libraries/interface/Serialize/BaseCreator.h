#pragma once

namespace Serialize {

class ISerializable;

// Makes new objects of one registered class.
class BaseCreator {
public:
    // Returns a new default-constructed object; the caller owns it.
    virtual ISerializable* CreateObject() const = 0;
    virtual ~BaseCreator() = default;
};

}  // namespace Serialize
