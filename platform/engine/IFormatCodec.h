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
    // How an encoder keeps to TAG_BITRATE: one of the TAG_BITRATE_MODE_
    // values. Without it the bit rate is an average.
    static constexpr const char* TAG_BITRATE_MODE = "BitrateMode";
    static constexpr const char* TAG_BITRATE_MODE_CBR = "cbr";
    static constexpr const char* TAG_BITRATE_MODE_VBR = "vbr";
    // Constant, at a rate the caller fills in before encoding.
    static constexpr const char* TAG_BITRATE_MODE_CBR_AUTO = "cbr_auto";
    // The encoder puts its headers in the stream description, not in the
    // first packets (truth value); containers such as MP4 need it.
    static constexpr const char* TAG_GLOBAL_HEADER = "GlobalHeader";
    // A child tree of the encoder's own options, each child an option by
    // its FFmpeg name with its value, such as TAG_PROFILE or TAG_PRESET.
    static constexpr const char* TAG_CODEC_PARAMS = "CodecParams";
    static constexpr const char* TAG_PROFILE = "profile";
    static constexpr const char* TAG_PRESET = "preset";

protected:
    ~IFormatCodec() override = default;
};

}  // namespace Korvel::Conf
