#include "engine/IFormatCodecAudio.h"
#include "engine/IFormatCodecVideo.h"
#include "engine/core/Property.h"

namespace Korvel::Conf {

FrameInfo IFormatCodecVideo::GetFrameInfo() const {
    const Core::Property& tree = GetProperties();
    FrameInfo info;
    info.width = static_cast<std::uint32_t>(tree[TAG_WIDTH].GetInt64());
    info.height = static_cast<std::uint32_t>(tree[TAG_HEIGHT].GetInt64());
    info.aspectNum = static_cast<std::uint32_t>(tree[TAG_ASPECTX].GetInt64());
    info.aspectDen = static_cast<std::uint32_t>(tree[TAG_ASPECTY].GetInt64());
    return info;
}

int IFormatCodecAudio::GetChannelLayout() const { return static_cast<int>(GetProperties()[TAG_LAYOUT].GetInt64()); }

int IFormatCodecAudio::GetSampleFormat() const {
    return static_cast<int>(GetProperties()[TAG_SAMPLE_FORMAT].GetInt64());
}

}  // namespace Korvel::Conf
