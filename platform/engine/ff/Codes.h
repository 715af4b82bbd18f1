#pragma once

#include <engine/ChannelLayout.h>
#include <engine/PixFmt.h>
#include <engine/SampleFormats.h>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/pixfmt.h>
#include <libavutil/samplefmt.h>
}

namespace Korvel::FF {

// The engine's codes of FFmpeg's sample formats and channel layouts, and
// back. A layout without a known speaker order takes the default order of
// its channel count; one outside the table gives CL_UNKNOWN.
Conf::SampleFormats SampleFormatCode(AVSampleFormat format);
AVSampleFormat AVSampleFormatOf(Conf::SampleFormats format);
Conf::ChannelLayout ChannelLayoutCode(const AVChannelLayout& layout);

// The engine's codes of FFmpeg's pixel formats, and back (see PixFmt): BGRA
// frames are PF_ARGB32, and PF_BGRA is BGRA too. A format or code without a
// counterpart gives PF_NONE or AV_PIX_FMT_NONE.
PixFmt PixFmtCode(AVPixelFormat format);
AVPixelFormat AVPixelFormatOf(PixFmt format);

}  // namespace Korvel::FF
