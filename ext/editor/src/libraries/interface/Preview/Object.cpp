#include "interface/Preview/Object.h"

#include "interface/Composition/Object.h"
#include "interface/Media/File.h"
#include "interface/Media/FileTarget.h"
#include "interface/Serialize/Walkers.h"
#include "interface/Types/SameContent.h"
#include "interface/Types/String.h"

#include <type_traits>

namespace Preview {

using Serialize::Name;

namespace {

template <class T>
bool sameTarget(const T* a, const T* b) {
    return a == b;
}

bool sameTarget(const Types::String* a, const Types::String* b) {
    return Types::sameContent(a, b);
}

}  // namespace

template <class T>
template <class Archive>
void Object<T>::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>) {
        archive & Name{"files"} & files & Name{"duration"} & duration;
        archive & Name{"target"} & target & Name{"composition"} & composition;
    }
}

template <class T>
Object<T>& Object<T>::operator=(Object&& other) {
    if (this == &other)
        return *this;
    files = std::move(other.files);
    other.files.clear();
    duration = other.duration;
    target = other.target;
    composition = other.composition;
    return *this;
}

template <class T>
bool Object<T>::operator==(const Object& o) const {
    return files == o.files && duration == o.duration && sameTarget(target, o.target) &&
           composition == o.composition;
}

SERIALIZE_DEFINE_TEMPLATE_OPERATIONS((template <class T>), (Object<T>))

template <>
const char* Object<Types::String>::NameInArchive() {
    return "FilePreview";
}

template <>
const char* Object<Media::FileTarget>::NameInArchive() {
    return "FileTargetPreview";
}

// Of the two, only the preview of a file by its path is created by name.
template <>
const Serialize::Registrator Object<Types::String>::s_registrator("FilePreview", new Object<Types::String>::Creator);

template class Object<Types::String>;
template class Object<Media::FileTarget>;

}  // namespace Preview
