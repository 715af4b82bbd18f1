#pragma once

#include <engine/IFormatCodec.h>

namespace Korvel::Conf {

// The description of an audio stream: a tree named TAG_FORMAT_CODEC_AUDIO.
class IFormatCodecAudio : public IFormatCodec {
public:
    static constexpr const char* TAG_FORMAT_CODEC_AUDIO = "FormatCodecAudio";
    // Samples per second.
    static constexpr const char* TAG_SAMPLE_RATE = "SampleRate";
    // A Korvel::Conf::ChannelLayout code.
    static constexpr const char* TAG_LAYOUT = "Layout";
    // Samples per coded frame; 0 when it varies.
    static constexpr const char* TAG_FRAME_SIZE = "FrameSize";
    // A Korvel::Conf::SampleFormats code.
    static constexpr const char* TAG_SAMPLE_FORMAT = "SampleFormat";

    static constexpr const char* CODEC_ID_MP3 = "mp3";
    static constexpr const char* CODEC_ID_AAC = "aac";
    static constexpr const char* CODEC_ID_OPUS = "opus";
    static constexpr const char* CODEC_ID_VORBIS = "vorbis";
    static constexpr const char* CODEC_ID_PCM_S16LE = "pcm_s16le";

    // The two codes from the tree.
    int GetChannelLayout() const;
    int GetSampleFormat() const;

protected:
    ~IFormatCodecAudio() override = default;
};

}  // namespace Korvel::Conf
