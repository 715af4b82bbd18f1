#pragma once

namespace PubSub {

// Base of every type whose objects can route messages. A routing object is
// identified by the address of this part; it carries no state.
class Object {};

}  // namespace PubSub
