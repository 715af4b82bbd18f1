#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <string>

namespace Korvel::FF {

// What an encoder or a container makes of the settings it is given; the
// encoders and the correction helpers of the descriptions choose alike.

// FFmpeg's preferred software encoder of the codec that the encoder policy
// allows, a stable one before an experimental one; null when there is none.
const AVCodec* FindSoftwareEncoder(const std::string& codecId, AVMediaType type);

// The encoder's sample rate nearest to `rate`.
int NearestSampleRate(const AVCodec& encoder, int rate);
// `wanted` where the encoder takes it, else `input`, else its first format;
// NONE only when the encoder lists none and both are NONE.
AVSampleFormat ChooseSampleFormat(const AVCodec& encoder, AVSampleFormat wanted, AVSampleFormat input);
// The layout of the engine's code `code` where the encoder takes it, else
// one it takes with as many channels, else stereo, else its first. `out` is
// uninitialised or empty on entry; the caller uninitialises it.
void ChooseChannelLayout(const AVCodec& encoder, int code, AVChannelLayout& out);

bool SupportsPixelFormat(const AVCodec& encoder, AVPixelFormat format);
// YUV 4:2:0 where the encoder takes it, as players expect; otherwise the
// encoder's best match for the engine's BGRA frames (RGBA for PNG).
AVPixelFormat PreferredPixelFormat(const AVCodec& encoder);

// The muxer of a name, or of a file with that extension ("mkv", "png");
// null when there is none.
const AVOutputFormat* OutputFormatOf(const std::string& container);

}  // namespace Korvel::FF
