#pragma once

namespace Stream {
template <class M, class I>
class Object;
}

namespace Composition {

class Range;

// A clip stream that feeds an engine: the stream object asked of its owner
// for the range's clip source. T is Media::Video or Media::Audio, I the
// engine stream interface. The provider allocates and deletes the stream
// object; the range is not owned.
template <class T, class I>
struct Slave {
    Stream::Object<T, I>* stream = nullptr;
    // Null once the range has lost its clip source.
    const Composition::Range* range = nullptr;
};

}  // namespace Composition
