#include "interface/Device/Output.h"

#include "interface/Playback/Object.h"
#include "interface/Serialize/Walkers.h"

#include <tuple>
#include <type_traits>

namespace Device {

using Serialize::Name;
using VideoOutput = Output<Media::Video>;
using AudioOutput = Output<Media::Audio>;

template <class Archive>
void VideoOutput::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>) {
        archive & Name{"width"} & width & Name{"height"} & height;
        archive & Name{"paddingColor"} & paddingColor & Name{"fullScreen"} & fullScreen;
        archive & Name{"playback"} & playback & Name{"initialized"} & initialized;
    }
}

SERIALIZE_DEFINE(VideoOutput, "VideoOutput")

bool VideoOutput::operator==(const Output& o) const {
    return std::tie(playback, width, height, paddingColor, fullScreen, initialized) ==
           std::tie(o.playback, o.width, o.height, o.paddingColor, o.fullScreen, o.initialized);
}

template <class Archive>
void AudioOutput::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>)
        archive & Name{"volume"} & volume & Name{"playback"} & playback;
}

SERIALIZE_DEFINE(AudioOutput, "AudioOutput")

bool AudioOutput::operator==(const Output& o) const {
    return playback == o.playback && volume == o.volume;
}

}  // namespace Device
