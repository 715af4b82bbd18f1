#include "interface/Media/Audio.h"

#include "interface/Serialize/Walkers.h"

#include <tuple>

namespace Media {

using Serialize::Name;

template <class Archive>
void Audio::InteractionWithArchive(Archive& archive) {
    archive & Name{"channelLayout"} & channelLayout;
    archive & Name{"sampleRate"} & sampleRate;
    archive & Name{"sampleFormat"} & sampleFormat;
}

SERIALIZE_DEFINE(Audio, "Audio")

bool Audio::operator==(const Audio& o) const {
    return std::tie(channelLayout, sampleRate, sampleFormat) ==
           std::tie(o.channelLayout, o.sampleRate, o.sampleFormat);
}

}  // namespace Media
