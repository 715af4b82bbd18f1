#pragma once

#include <relaybus/Object.h>

namespace Composition {

class Object;

// What ranges and markers share: the composition that holds them, which
// they do not own. A routing object.
class Child : public virtual PubSub::Object {
public:
    const Composition::Object* parent = nullptr;
};

}  // namespace Composition
