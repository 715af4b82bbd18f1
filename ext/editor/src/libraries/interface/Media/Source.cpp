#include "interface/Media/Source.h"

#include "interface/Effect/Object.h"
#include "interface/Media/Audio.h"
#include "interface/Media/Video.h"
#include "interface/Serialize/Walkers.h"

#include <tuple>

namespace Media {

using Serialize::Name;

// "reversed" goes last, after the effects.
template <class T>
template <class Archive>
void Source<T>::InteractionWithArchive(Archive& archive) {
    archive & Name{"source"} & source & Name{"from"} & from & Name{"to"} & to;
    archive & Name{"repeatFirstFrame"} & repeatFirstFrame & Name{"sourceDuration"} & sourceDuration;
    archive & Name{"volume"} & volume & Name{"volumeNormalize"} & volumeNormalize;
    archive & Name{"fadeIn"} & fadeIn & Name{"fadeOut"} & fadeOut;
    archive & Name{"effects"} & effects & Name{"reversed"} & reversed;
}

template <class T>
bool Source<T>::operator==(const Source& o) const {
    return std::tie(source, from, to, repeatFirstFrame, sourceDuration, volume, volumeNormalize, fadeIn, fadeOut,
                    effects, reversed) == std::tie(o.source, o.from, o.to, o.repeatFirstFrame, o.sourceDuration,
                                                   o.volume, o.volumeNormalize, o.fadeIn, o.fadeOut, o.effects,
                                                   o.reversed);
}

SERIALIZE_DEFINE_TEMPLATE_OPERATIONS((template <class T>), (Source<T>))

template <>
const char* Source<Media::Video>::NameInArchive() {
    return "MediaSourceVideo";
}

template <>
const char* Source<Media::Audio>::NameInArchive() {
    return "MediaSourceAudio";
}

template class Source<Media::Video>;
template class Source<Media::Audio>;

}  // namespace Media
