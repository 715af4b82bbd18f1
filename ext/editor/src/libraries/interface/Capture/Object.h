#pragma once

#include <relaybus/Object.h>

namespace Capture {

// The routing base of a capture model type T: messages about a capture
// target are routed by the object itself.
template <class T>
class Object : public virtual PubSub::Object {};

}  // namespace Capture
