#pragma once

namespace Serialize {

class BaseCreator;

// Registers a creator with the object factory from a static initializer.
class Registrator {
public:
    // Passes the factory's exception out on a taken name.
    Registrator(const char* name, const BaseCreator* creator);
    // Registers nothing.
    explicit Registrator(bool);
};

}  // namespace Serialize
