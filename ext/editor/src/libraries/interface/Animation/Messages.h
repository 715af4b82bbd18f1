#pragma once

#include <interface/Message/Types/Message.h>

#include <cstddef>

namespace Animation {

// Asks the keyframe editors to open the key at `index` of the routing
// envelope, E. Editors that reset send it with no envelope and index 0.
template <class E>
class KeyValueEditRequest : public Message::Types::Request<E> {
public:
    KeyValueEditRequest(const E* envelope, std::size_t index) : Message::Types::Request<E>(envelope), index(index) {}

    // In the envelope's key order.
    std::size_t index;
};

// Asks the keyframe editors to drop every key of the routing envelope, E.
template <class E>
class ClearRequest : public Message::Types::Request<E> {
public:
    explicit ClearRequest(const E* envelope) : Message::Types::Request<E>(envelope) {}
};

}  // namespace Animation
