#pragma once

namespace Stream {
template <class M, class I>
class Object;
}

namespace Composition {

class Range;

// One clip stream that feeds an engine: the stream object asked of the clip
// media's owner and the range it plays for. The stream provider allocates
// the stream object and deletes it after removing it; the range is null
// once the range has lost its clip source (an orphan, dropped at the next
// rebuild).
template <class T, class I>
struct Slave {
    Stream::Object<T, I>* stream = nullptr;
    const Composition::Range* range = nullptr;
};

}  // namespace Composition
