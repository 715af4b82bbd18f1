#pragma once

#include <engine/ff/FFPtr.h>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

namespace Korvel::FF {

// A new frame of `count` samples in that format, its buffers allocated and
// its samples not set. Throws Korvel::Proc::ProcException when FFmpeg fails.
FramePtr AllocateSamples(AVSampleFormat format, int rate, const AVChannelLayout& layout, int count);

}  // namespace Korvel::FF
