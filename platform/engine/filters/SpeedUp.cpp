#include "engine/filters/SpeedUp.h"

#include "engine/ProcException.h"
#include "engine/core/Property.h"
#include "engine/ff/AudioFrame.h"
#include "engine/ff/FFError.h"
#include "engine/ff/FilterChain.h"
#include "engine/filters/AudioBlocks.h"
#include "engine/formats/FormatDescription.h"
#include "engine/frames/DataAudioFF.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace Korvel::FF {

namespace {

long long scaled(long long time, double factor) { return std::llround(static_cast<double>(time) * factor); }

boost::intrusive_ptr<const Conf::IFormatCodecVideo> fasterFormat(
    const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& format, double speedUp) {
    if (!format)
        return nullptr;
    Core::Property tree = format->GetProperties();
    const Core::Ratio fps = tree[Conf::IFormatCodecVideo::TAG_FPS].GetRatio();
    if (fps.num > 0 && fps.den > 0) {
        const AVRational rate = av_mul_q(AVRational{static_cast<int>(fps.num), static_cast<int>(fps.den)},
                                         av_d2q(speedUp, 1000000));
        tree[Conf::IFormatCodecVideo::TAG_FPS].SetRatio({rate.num, rate.den});
    }
    return Conf::FormatCodecVideoDescription::Create(std::move(tree), format->GetMetadata());
}

// The atempo filters whose factors multiply to `speedUp`, each within the
// filter's range of 0.5 to 100. They take the samples 1024 at a time, as
// atempo fails on a block of fewer samples than half its factor.
std::string tempoChain(double speedUp) {
    std::string chain = "asetnsamples=n=1024:p=0";
    const auto add = [&](double factor) { chain += ",atempo=" + std::to_string(factor); };
    while (speedUp < 0.5) {
        add(0.5);
        speedUp /= 0.5;
    }
    while (speedUp > 100) {
        add(100);
        speedUp /= 100;
    }
    add(speedUp);
    return chain;
}

// Gives a layout of unknown speaker order the default order of its channel
// count, which the filter graph takes.
void orderLayout(AVChannelLayout& layout) {
    if (layout.order != AV_CHANNEL_ORDER_UNSPEC)
        return;
    const int channels = layout.nb_channels;
    av_channel_layout_uninit(&layout);
    av_channel_layout_default(&layout, channels);
}

// A frame of `length` samples going back and forth over those of `recent`
// from its last one, so that it follows `recent` without a jump and, for a
// length of whole turns, follows itself.
FramePtr mirrored(const AVFrame& recent, int length) {
    const auto format = static_cast<AVSampleFormat>(recent.format);
    FramePtr frame = AllocateSamples(format, recent.sample_rate, recent.ch_layout, length);
    const int channels = recent.ch_layout.nb_channels;
    const int planes = av_sample_fmt_is_planar(format) ? channels : 1;
    const std::size_t unit = static_cast<std::size_t>(av_get_bytes_per_sample(format)) * (planes == 1 ? channels : 1);
    const int count = recent.nb_samples;
    for (int p = 0; p < planes; ++p) {
        for (int i = 0; i < length; ++i) {
            const int turn = i % (2 * count);
            const int from = turn < count ? count - 1 - turn : turn - count;
            std::memcpy(frame->extended_data[p] + i * unit, recent.extended_data[p] + from * unit, unit);
        }
    }
    return frame;
}

}  // namespace

VideoSpeedUp::VideoSpeedUp(boost::intrusive_ptr<Proc::IStreamVideo> source, double speedUp)
    : FilterStream(std::move(source)), speedUp_(speedUp), format_(fasterFormat(source_->GetFormatCodec(), speedUp)) {}

long long VideoSpeedUp::GetDuration() const { return scaled(source_->GetDuration(), 1 / speedUp_); }

long long VideoSpeedUp::GetPosition() { return scaled(source_->GetPosition(), 1 / speedUp_); }

void VideoSpeedUp::RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) {
    source_->RequestSeek(scaled(time, speedUp_), std::move(observer));
}

boost::intrusive_ptr<Proc::IDataVideo> VideoSpeedUp::Read() {
    if (IsTerminated())
        return nullptr;
    boost::intrusive_ptr<Proc::IDataVideo> frame = source_->Read();
    if (frame) {
        const long long time = scaled(frame->GetTime(), 1 / speedUp_);
        const long long end = scaled(frame->GetTime() + frame->GetDuration(), 1 / speedUp_);
        frame->SetTime(time);
        frame->SetDuration(end - time);
    }
    return frame;
}

struct AudioSpeedUp::Graph {
    FilterGraphPtr graph;
    AVFilterContext* input = nullptr;
    AVFilterContext* output = nullptr;
    int format = -1;
    int rate = 0;
    AVChannelLayout layout{};
    // The last 20 ms taken in, and once the run's input has ended, those
    // samples back and forth, fed after it.
    AudioFifoPtr recent;
    int recentLength = 0;
    FramePtr pad;

    ~Graph() { av_channel_layout_uninit(&layout); }
};

AudioSpeedUp::AudioSpeedUp(boost::intrusive_ptr<Proc::IStreamAudio> source, double speedUp)
    : FilterStream(std::move(source)), speedUp_(speedUp), input_(av_frame_alloc()) {
    if (!input_)
        ThrowError(AVERROR(ENOMEM), "Can not make the speed filter");
}

AudioSpeedUp::~AudioSpeedUp() = default;

long long AudioSpeedUp::GetDuration() const { return scaled(source_->GetDuration(), 1 / speedUp_); }

long long AudioSpeedUp::GetPosition() {
    if (rate_ <= 0)
        return start_;
    return start_ + av_rescale(samplesOut_, AV_TIME_BASE, rate_);
}

void AudioSpeedUp::RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) {
    seekTo_ = std::max(0LL, time);
    source_->RequestSeek(scaled(seekTo_, speedUp_), std::move(observer));
}

boost::intrusive_ptr<Proc::IDataAudio> AudioSpeedUp::readSource() {
    for (;;) {
        boost::intrusive_ptr<Proc::IDataAudio> block = source_->Read();
        if (!block || sourceStart_ <= 0)
            return block;
        // The block that holds the seek's source time starts before it.
        block = CutSamples(std::move(block), sourceStart_, std::numeric_limits<long long>::max());
        if (block) {
            sourceStart_ = 0;
            return block;
        }
    }
}

void AudioSpeedUp::DoSeek() {
    source_->DoSeek();
    restart(seekTo_);
}

void AudioSpeedUp::ReleaseInternalData() {
    source_->ReleaseInternalData();
    restart(0);
}

void AudioSpeedUp::restart(long long time) {
    graph_.reset();
    ending_ = false;
    onsets_.Reset();
    next_.reset();
    start_ = time;
    sourceStart_ = scaled(time, speedUp_);
    samplesIn_ = 0;
    samplesOut_ = 0;
    sourceEnded_ = false;
}

bool AudioSpeedUp::sameFormat(const AVFrame& frame) const {
    return graph_ && graph_->format == frame.format && graph_->rate == frame.sample_rate &&
           av_channel_layout_compare(&graph_->layout, &frame.ch_layout) == 0;
}

void AudioSpeedUp::build(const AVFrame& frame) {
    auto graph = std::make_unique<Graph>();
    graph->format = frame.format;
    graph->rate = frame.sample_rate;
    if (const int error = av_channel_layout_copy(&graph->layout, &frame.ch_layout); error < 0)
        ThrowError(error, "Can not build the speed filter");
    AVChannelLayout ordered{};
    if (const int error = av_channel_layout_copy(&ordered, &frame.ch_layout); error < 0)
        ThrowError(error, "Can not build the speed filter");
    orderLayout(ordered);
    graph->graph.reset(avfilter_graph_alloc());
    if (!graph->graph)
        ThrowError(AVERROR(ENOMEM), "Can not build the speed filter");
    graph->graph->nb_threads = 1;
    char layout[128] = {};
    av_channel_layout_describe(&ordered, layout, sizeof layout);
    av_channel_layout_uninit(&ordered);
    const std::string source = "time_base=1/" + std::to_string(frame.sample_rate) +
                               ":sample_rate=" + std::to_string(frame.sample_rate) + ":sample_fmt=" +
                               av_get_sample_fmt_name(static_cast<AVSampleFormat>(frame.format)) +
                               ":channel_layout=" + layout;
    int error = avfilter_graph_create_filter(&graph->input, avfilter_get_by_name("abuffer"), "in", source.c_str(),
                                             nullptr, graph->graph.get());
    if (error >= 0)
        error = avfilter_graph_create_filter(&graph->output, avfilter_get_by_name("abuffersink"), "out", nullptr,
                                             nullptr, graph->graph.get());
    const AVSampleFormat formats[] = {static_cast<AVSampleFormat>(frame.format), AV_SAMPLE_FMT_NONE};
    if (error >= 0)
        error = av_opt_set_int_list(graph->output, "sample_fmts", formats, AV_SAMPLE_FMT_NONE, AV_OPT_SEARCH_CHILDREN);
    if (error >= 0)
        error = ConnectChain(graph->graph.get(), graph->input, graph->output, tempoChain(speedUp_));
    if (error < 0)
        ThrowError(error, "Can not build the speed filter");
    graph->recentLength = std::max(1, frame.sample_rate / 50);
    graph->recent.reset(av_audio_fifo_alloc(static_cast<AVSampleFormat>(frame.format), frame.ch_layout.nb_channels,
                                            graph->recentLength));
    if (!graph->recent)
        ThrowError(AVERROR(ENOMEM), "Can not build the speed filter");
    graph_ = std::move(graph);
}

void AudioSpeedUp::feed(const AVFrame& frame, int count) {
    if (!graph_)
        build(frame);
    if (const int error = av_frame_ref(input_.get(), &frame); error < 0)
        ThrowError(error, "Changing the speed failed");
    input_->nb_samples = count;
    orderLayout(input_->ch_layout);
    input_->pts = samplesIn_;
    samplesIn_ += count;
    AVAudioFifo* recent = graph_->recent.get();
    int error = av_audio_fifo_write(recent, reinterpret_cast<void**>(input_->extended_data), count);
    if (error >= 0)
        error = av_audio_fifo_drain(recent, std::max(0, av_audio_fifo_size(recent) - graph_->recentLength));
    if (error >= 0)
        error = av_buffersrc_add_frame(graph_->input, input_.get());
    av_frame_unref(input_.get());
    if (error < 0)
        ThrowError(error, "Changing the speed failed");
}

void AudioSpeedUp::endRun() {
    if (!graph_)
        return;
    AVAudioFifo* fifo = graph_->recent.get();
    const int count = av_audio_fifo_size(fifo);
    const auto format = static_cast<AVSampleFormat>(graph_->format);
    FramePtr recent = AllocateSamples(format, graph_->rate, graph_->layout, count);
    orderLayout(recent->ch_layout);
    if (av_audio_fifo_peek(fifo, reinterpret_cast<void**>(recent->extended_data), count) < count)
        ThrowError(AVERROR_BUG, "Changing the speed failed");
    const int turns = (graph_->recentLength + 2 * count - 1) / (2 * count);
    graph_->pad = mirrored(*recent, 2 * count * turns);
    ending_ = true;
}

void AudioSpeedUp::padRun() {
    const int error = av_buffersrc_add_frame_flags(graph_->input, graph_->pad.get(), AV_BUFFERSRC_FLAG_KEEP_REF);
    if (error < 0)
        ThrowError(error, "Changing the speed failed");
}

long long AudioSpeedUp::outputTarget() const { return std::llround(static_cast<double>(samplesIn_) / speedUp_); }

boost::intrusive_ptr<Proc::IDataAudio> AudioSpeedUp::handOut(FramePtr frame) {
    rate_ = frame->sample_rate;
    const long long time = GetPosition();
    samplesOut_ += frame->nb_samples;
    return Proc::DataAudioFF::Wrap(std::move(frame), time);
}

boost::intrusive_ptr<Proc::IDataAudio> AudioSpeedUp::Read() {
    while (!IsTerminated()) {
        if (graph_) {
            FramePtr frame(av_frame_alloc());
            if (!frame)
                ThrowError(AVERROR(ENOMEM), "Can not allocate a frame");
            const int error = av_buffersink_get_frame(graph_->output, frame.get());
            if (error >= 0) {
                // An ended run gives no more than its target.
                if (ending_)
                    frame->nb_samples =
                        static_cast<int>(std::clamp<long long>(outputTarget() - samplesOut_, 0, frame->nb_samples));
                if (frame->nb_samples > 0)
                    return handOut(std::move(frame));
                continue;
            }
            if (error != AVERROR(EAGAIN))
                ThrowError(error, "Changing the speed failed");
            // An ended run is fed its last samples back and forth until its
            // output reaches its target, then dropped with what it holds.
            if (ending_ && samplesOut_ < outputTarget()) {
                padRun();
                continue;
            }
            if (ending_) {
                graph_.reset();
                ending_ = false;
            }
        }
        boost::intrusive_ptr<Proc::IDataAudio> block = std::move(next_);
        if (!block && !sourceEnded_)
            block = readSource();
        if (!block) {
            sourceEnded_ = true;
            if (!graph_)
                return nullptr;
            endRun();
            continue;
        }
        const auto* data = dynamic_cast<const Proc::DataAudioFF*>(block.get());
        if (!data)
            KORVEL_THROW_PROC(Proc::FilterException(), Proc::TE_UNKNOWN,
                              "The speed filter takes only the engine's own sample blocks");
        const AVFrame& frame = data->GetAVFrame();
        // A run keeps one format.
        if (graph_ && !sameFormat(frame)) {
            next_ = std::move(block);
            endRun();
            continue;
        }
        const int onset = onsets_.Find(*block);
        if (onset < 0) {
            feed(frame, frame.nb_samples);
            continue;
        }
        if (onset > 0) {
            feed(frame, onset);
            block = SliceSamples(*block, onset, frame.nb_samples - onset);
        }
        next_ = std::move(block);
        endRun();
    }
    return nullptr;
}

}  // namespace Korvel::FF
