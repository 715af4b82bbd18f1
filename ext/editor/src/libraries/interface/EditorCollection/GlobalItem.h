#pragma once

namespace EditorCollection {

// The process-wide item of kind T that routes every collection-wide request
// and reply of that kind; default-constructed on the first call.
template <class T>
const T* globalItem() {
    static const T item;
    return &item;
}

}  // namespace EditorCollection
