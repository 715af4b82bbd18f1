#pragma once

#include <engine/IFormatCodecVideo.h>
#include <engine/core/Property.h>

#include <memory>
#include <string>

namespace Korvel::Conf {

// What a correction helper stands for: a video or an audio encoder, or a
// container.
constexpr const char* KEY_FILTER_VIDEO_CODEC = "FilterVideoCodec";
constexpr const char* KEY_FILTER_AUDIO_CODEC = "FilterAudioCodec";
constexpr const char* KEY_FORMAT = "Format";

// Corrects the tree of a codec description to what the encoder, or the
// container, makes of it: the sample rate, sample format and layout an
// audio encoder takes with the bit rate that follows for lossless codecs;
// the frame size and frame rate a video encoder takes; the headers a
// container needs.
class IDataHelper {
public:
    virtual ~IDataHelper() = default;
    virtual void Correct(Core::Property& codec) const = 0;
};

// The helper of the codec or container `id` (FFmpeg's name) for `key`; one
// that changes nothing when FFmpeg has no such encoder or container.
std::unique_ptr<const IDataHelper> CreateDataHelper(const std::string& key, const std::string& id);

// Bits per second of a video description: its TAG_BITRATE when it has one,
// else a rate for its frame size and frame rate.
long long GetDefaultVideoBitrate(const IFormatCodecVideo& codec);
// The lowest and highest bits per second of a corrected description: its
// TAG_BITRATE for a constant or an average rate; from half of it up to it
// for a variable one (lossless compression). 0 without a bit rate.
long long GetMinBitrate(const Core::Property& codec);
long long GetMaxBitrate(const Core::Property& codec);

}  // namespace Korvel::Conf
