#include "interface/Capture/Audio.h"

#include "interface/Serialize/Walkers.h"

#include <tuple>
#include <type_traits>

namespace Capture {

using Serialize::Name;

template <class Archive>
void Audio::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>) {
        archive & Name{"state"} & state & Name{"deviceId"} & deviceId;
        archive & Name{"filePath"} & filePath & Name{"errorString"} & errorString;
        archive & Name{"duration"} & duration & Name{"quality"} & quality & Name{"volume"} & volume;
        archive & Name{"peakValue"} & peakValue;
    }
}

SERIALIZE_DEFINE(Audio, "Capture::Audio")

bool Audio::operator==(const Audio& o) const {
    return std::tie(state, deviceId, filePath, errorString, duration, quality, volume, peakValue) ==
           std::tie(o.state, o.deviceId, o.filePath, o.errorString, o.duration, o.quality, o.volume,
                    o.peakValue);
}

}  // namespace Capture
