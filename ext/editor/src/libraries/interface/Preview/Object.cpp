#include "interface/Preview/Object.h"

#include "interface/Animation/Item.h"
#include "interface/Composition/Object.h"
#include "interface/Effect/Object.h"
#include "interface/Envelope/Transformation.h"
#include "interface/Import/Object.h"
#include "interface/Media/File.h"
#include "interface/Media/FileTarget.h"
#include "interface/Overlay/Preset.h"
#include "interface/Serialize/Walkers.h"
#include "interface/Types/SameContent.h"
#include "interface/Transformation/Object.h"
#include "interface/Transition/Object.h"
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

template <>
const char* Object<Transition::Object>::NameInArchive() {
    return "TransitionPreview";
}

template <>
const char* Object<Overlay::Preset>::NameInArchive() {
    return "OverlayPreview";
}

template <>
const char* Object<Effect::Object>::NameInArchive() {
    return "EffectPreview";
}

template <>
const char* Object<Import::Object>::NameInArchive() {
    return "ImportPreview";
}

template <>
const char* Object<Envelope::Transformation>::NameInArchive() {
    return "TransformationEnvelopePreview";
}

// All but the file target and envelope previews are created by name.
template <>
const Serialize::Registrator Object<Types::String>::s_registrator(NameInArchive(), new Creator);
template <>
const Serialize::Registrator Object<Transition::Object>::s_registrator(NameInArchive(), new Creator);
template <>
const Serialize::Registrator Object<Overlay::Preset>::s_registrator(NameInArchive(), new Creator);
template <>
const Serialize::Registrator Object<Effect::Object>::s_registrator(NameInArchive(), new Creator);
template <>
const Serialize::Registrator Object<Import::Object>::s_registrator(NameInArchive(), new Creator);

template class Object<Types::String>;
template class Object<Media::FileTarget>;
template class Object<Transition::Object>;
template class Object<Overlay::Preset>;
template class Object<Effect::Object>;
template class Object<Import::Object>;
template class Object<Envelope::Transformation>;

}  // namespace Preview
