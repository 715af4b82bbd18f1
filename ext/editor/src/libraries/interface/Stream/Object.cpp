#include "interface/Stream/Object.h"

#include "interface/Media/Audio.h"
#include "interface/Media/Video.h"
#include "interface/Serialize/Walkers.h"

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>

#include <tuple>
#include <type_traits>

namespace Stream {

using Serialize::Name;

// Defined here, where the engine streams are complete.
template <class M, class I>
Object<M, I>::Object() = default;
template <class M, class I>
Object<M, I>::Object(const Object&) = default;
template <class M, class I>
Object<M, I>::Object(Object&&) = default;
template <class M, class I>
Object<M, I>& Object<M, I>::operator=(const Object&) = default;
template <class M, class I>
Object<M, I>& Object<M, I>::operator=(Object&&) = default;
template <class M, class I>
Object<M, I>::~Object() = default;

template <class M, class I>
template <class Archive>
void Object<M, I>::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>) {
        archive & Name{"source"} & source;
        archive & Name{"impl"} & static_cast<const void*>(impl.get());
        archive & Name{"preview"} & static_cast<const void*>(preview.get());
        archive & Name{"previewTime"} & previewTime;
        archive & Name{"isAvailable"} & isAvailable & Name{"isUsing"} & isUsing;
        archive & Name{"version"} & version & Name{"from"} & from & Name{"to"} & to;
    }
}

template <class M, class I>
bool Object<M, I>::operator==(const Object& o) const {
    return std::tie(source, isUsing, impl, preview, previewTime, isAvailable, version, from, to) ==
           std::tie(o.source, o.isUsing, o.impl, o.preview, o.previewTime, o.isAvailable, o.version, o.from, o.to);
}

SERIALIZE_DEFINE_TEMPLATE((template <class M, class I>), (Object<M, I>))

template <>
const char* Object<Media::Video, Korvel::Proc::IStreamVideo>::NameInArchive() {
    return "StreamObjectVideo";
}

template <>
const char* Object<Media::Audio, Korvel::Proc::IStreamAudio>::NameInArchive() {
    return "StreamObjectAudio";
}

template class Object<Media::Video, Korvel::Proc::IStreamVideo>;
template class Object<Media::Audio, Korvel::Proc::IStreamAudio>;

}  // namespace Stream
