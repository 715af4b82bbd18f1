#pragma once

#include <engine/IFormat.h>

namespace Korvel::Conf {

// The description of one coded or decoded stream.
class IFormatCodec : public IFormat {
public:
    // The codec identifier (text): FFmpeg's codec name, such as "h264".
    static constexpr const char* TAG_CODEC_ID = "CodecId";
    // Bits per second as the container states it; 0 when unknown.
    static constexpr const char* TAG_BITRATE = "Bitrate";

protected:
    ~IFormatCodec() override = default;
};

}  // namespace Korvel::Conf
