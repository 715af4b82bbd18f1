#pragma once

// How a preview keeps the image or blob that it owns.

#include <interface/Serialize/Walkers.h>

#include <type_traits>

namespace StaticPreview::OwnedContent {

// A new copy for a new owner; null for null.
template <class T>
const T* copy(const T* content) {
    return content ? new T(*content) : nullptr;
}

// Gives `content` to the owner of `held`, deleting what it held before.
template <class T>
void replace(const T*& held, const T* content) {
    if (held == content)
        return;
    delete held;
    held = content;
}

// Passes an owned field through an archive. What a reading yields belongs
// to the reading's object storage, so the field takes a copy of its own;
// an absent or unreadable field keeps what it holds.
template <class Archive, class T>
void interact(Archive& archive, const char* key, const T*& held) {
    if constexpr (std::is_same_v<Archive, Serialize::IDeserializer>) {
        const T* read = held;
        archive & Serialize::Name{key} & read;
        if (read != held)
            replace(held, copy(read));
    } else {
        archive & Serialize::Name{key} & held;
    }
}

}  // namespace StaticPreview::OwnedContent
