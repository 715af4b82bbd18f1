#pragma once

#include <engine/ChannelLayout.h>
#include <engine/SampleFormats.h>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

namespace Korvel::FF {

// The engine's codes of FFmpeg's sample formats and channel layouts, and
// back. A layout without a known speaker order takes the default order of
// its channel count; one outside the table gives CL_UNKNOWN.
Conf::SampleFormats SampleFormatCode(AVSampleFormat format);
AVSampleFormat AVSampleFormatOf(Conf::SampleFormats format);
Conf::ChannelLayout ChannelLayoutCode(const AVChannelLayout& layout);

}  // namespace Korvel::FF
