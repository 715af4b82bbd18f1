#include "engine/effects/AudioGraph.h"

#include "engine/ProcException.h"
#include "engine/ff/FFError.h"
#include "engine/ff/FilterChain.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
}

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace Korvel::FF {

namespace {

[[noreturn]] void fail(const std::string& description, int error) {
    KORVEL_THROW_PROC(Proc::FilterException(), Proc::TE_UNKNOWN,
                      "Can not run the audio filter chain \"" + description + "\": " + ErrorText(error));
}

}  // namespace

AudioGraph::AudioGraph() = default;

AudioGraph::~AudioGraph() {
    if (fifo_)
        av_audio_fifo_free(fifo_);
}

std::string AudioGraph::LayoutName(const AVFrame& frame) {
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || frame.ch_layout.order == AV_CHANNEL_ORDER_CUSTOM) {
        AVChannelLayout layout{};
        av_channel_layout_default(&layout, frame.ch_layout.nb_channels);
        char text[128] = {};
        av_channel_layout_describe(&layout, text, sizeof text);
        return text;
    }
    char text[128] = {};
    av_channel_layout_describe(&frame.ch_layout, text, sizeof text);
    return text;
}

bool AudioGraph::fits(const std::string& description, const AVFrame& input, long long time) const {
    return graph_ && description == description_ && input.format == format_ && input.sample_rate == rate_ &&
           LayoutName(input) == layout_ && std::llabs(time - nextTime_) <= AV_TIME_BASE / input.sample_rate + 1;
}

void AudioGraph::build(const std::string& description, const AVFrame& input) {
    const std::string layout = LayoutName(input);
    const char* format = av_get_sample_fmt_name(static_cast<AVSampleFormat>(input.format));
    if (!format || input.sample_rate <= 0 || input.ch_layout.nb_channels <= 0)
        KORVEL_THROW_PROC(Proc::FilterException(), Proc::TE_UNKNOWN,
                          "Can not filter audio of format " + std::to_string(input.format));
    graph_.reset(avfilter_graph_alloc());
    if (!graph_)
        ThrowError(AVERROR(ENOMEM), "Can not make a filter graph");
    graph_->nb_threads = 1;
    const std::string rate = std::to_string(input.sample_rate);
    const std::string source = "time_base=1/" + rate + ":sample_rate=" + rate + ":sample_fmt=" + format +
                               ":channel_layout=" + layout;
    int error = avfilter_graph_create_filter(&source_, avfilter_get_by_name("abuffer"), "in", source.c_str(),
                                             nullptr, graph_.get());
    if (error >= 0)
        error = avfilter_graph_create_filter(&sink_, avfilter_get_by_name("abuffersink"), "out", nullptr, nullptr,
                                             graph_.get());
    if (error < 0)
        fail(description, error);
    // Back to the input's own format at the end of the chain.
    const std::string chain = description + ",aformat=sample_fmts=" + format + ":sample_rates=" + rate +
                              ":channel_layouts=" + layout;
    error = ConnectChain(graph_.get(), source_, sink_, chain);
    if (error < 0) {
        graph_.reset();
        fail(description, error);
    }
    if (fifo_)
        av_audio_fifo_free(fifo_);
    fifo_ = av_audio_fifo_alloc(static_cast<AVSampleFormat>(input.format), input.ch_layout.nb_channels,
                                input.nb_samples > 0 ? input.nb_samples : 1);
    if (!fifo_) {
        graph_.reset();
        ThrowError(AVERROR(ENOMEM), "Can not make a sample queue");
    }
    description_ = description;
    format_ = input.format;
    rate_ = input.sample_rate;
    layout_ = layout;
    pts_ = 0;
}

void AudioGraph::Run(const std::string& description, const AVFrame& input, long long time, FramePtr& output) {
    if (!fits(description, input, time))
        build(description, input);
    FramePtr in(av_frame_clone(&input));
    FramePtr out(av_frame_alloc());
    if (!in || !out)
        ThrowError(AVERROR(ENOMEM), "Can not make a frame");
    in->pts = pts_;
    pts_ += input.nb_samples;
    nextTime_ = time + av_rescale(input.nb_samples, AV_TIME_BASE, input.sample_rate);
    int error = av_buffersrc_add_frame_flags(source_, in.get(), AV_BUFFERSRC_FLAG_KEEP_REF);
    if (error < 0)
        fail(description, error);
    for (;;) {
        error = av_buffersink_get_frame(sink_, out.get());
        if (error == AVERROR(EAGAIN) || error == AVERROR_EOF)
            break;
        if (error < 0)
            fail(description, error);
        const int written = av_audio_fifo_write(fifo_, reinterpret_cast<void**>(out->extended_data), out->nb_samples);
        av_frame_unref(out.get());
        if (written < 0)
            fail(description, written);
    }
    output.reset(av_frame_alloc());
    if (!output)
        ThrowError(AVERROR(ENOMEM), "Can not make a frame");
    output->format = input.format;
    output->sample_rate = input.sample_rate;
    output->nb_samples = input.nb_samples;
    error = av_channel_layout_copy(&output->ch_layout, &input.ch_layout);
    if (error >= 0)
        error = av_frame_get_buffer(output.get(), 0);
    if (error < 0)
        ThrowError(error, "Can not make a frame");
    // Silence first while the chain has not yet given a block's worth.
    const int missing = std::max(0, input.nb_samples - av_audio_fifo_size(fifo_));
    av_samples_set_silence(output->extended_data, 0, missing, input.ch_layout.nb_channels,
                           static_cast<AVSampleFormat>(input.format));
    if (missing < input.nb_samples) {
        const int planeCount = av_sample_fmt_is_planar(static_cast<AVSampleFormat>(input.format))
                                   ? input.ch_layout.nb_channels
                                   : 1;
        const int bytes = av_get_bytes_per_sample(static_cast<AVSampleFormat>(input.format)) *
                          (planeCount == 1 ? input.ch_layout.nb_channels : 1);
        std::unique_ptr<void*[]> at(new void*[planeCount]);
        for (int p = 0; p < planeCount; ++p)
            at[p] = output->extended_data[p] + static_cast<std::ptrdiff_t>(missing) * bytes;
        if (av_audio_fifo_read(fifo_, at.get(), input.nb_samples - missing) < 0)
            fail(description, AVERROR_BUG);
    }
}

}  // namespace Korvel::FF
