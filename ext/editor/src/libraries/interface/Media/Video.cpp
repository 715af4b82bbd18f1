#include "interface/Media/Video.h"

#include "interface/Serialize/Walkers.h"

#include <tuple>
#include <type_traits>

namespace Media {

using Serialize::Name;

template <class Archive>
void Video::InteractionWithArchive(Archive& archive) {
    archive & Name{"width"} & width & Name{"height"} & height;
    archive & Name{"frameRateN"} & frameRateN & Name{"frameRateD"} & frameRateD;
    archive & Name{"aspectX"} & aspectX & Name{"aspectY"} & aspectY;
    archive & Name{"resizeMode"} & resizeMode;
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>)
        archive & Name{"forExport"} & forExport;
}

SERIALIZE_DEFINE(Video, "Video")

bool Video::operator==(const Video& o) const {
    return std::tie(width, height, frameRateN, frameRateD, aspectX, aspectY, resizeMode) ==
           std::tie(o.width, o.height, o.frameRateN, o.frameRateD, o.aspectX, o.aspectY, o.resizeMode);
}

}  // namespace Media
