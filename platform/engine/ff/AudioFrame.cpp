#include "engine/ff/AudioFrame.h"

#include "engine/ff/FFError.h"

namespace Korvel::FF {

FramePtr AllocateSamples(AVSampleFormat format, int rate, const AVChannelLayout& layout, int count) {
    FramePtr frame(av_frame_alloc());
    if (!frame)
        ThrowError(AVERROR(ENOMEM), "Can not make an audio frame");
    frame->format = format;
    frame->sample_rate = rate;
    frame->nb_samples = count;
    if (const int error = av_channel_layout_copy(&frame->ch_layout, &layout); error < 0)
        ThrowError(error, "Can not make an audio frame");
    if (const int error = av_frame_get_buffer(frame.get(), 0); error < 0)
        ThrowError(error, "Can not make an audio frame");
    return frame;
}

}  // namespace Korvel::FF
