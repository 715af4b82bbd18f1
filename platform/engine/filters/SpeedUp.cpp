#include "engine/filters/SpeedUp.h"

#include "engine/ProcException.h"
#include "engine/core/Property.h"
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

#include <cmath>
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
// filter's range of 0.5 to 100.
std::string tempoChain(double speedUp) {
    std::string chain;
    const auto add = [&](double factor) {
        chain += (chain.empty() ? "atempo=" : ",atempo=") + std::to_string(factor);
    };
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
    graph_ = std::move(graph);
}

boost::intrusive_ptr<Proc::IDataAudio> AudioSpeedUp::Read() {
    while (!IsTerminated()) {
        if (graph_) {
            FramePtr frame(av_frame_alloc());
            if (!frame)
                ThrowError(AVERROR(ENOMEM), "Can not allocate a frame");
            const int error = av_buffersink_get_frame(graph_->output, frame.get());
            if (error >= 0) {
                rate_ = frame->sample_rate;
                const long long time = GetPosition();
                samplesOut_ += frame->nb_samples;
                return Proc::DataAudioFF::Wrap(std::move(frame), time);
            }
            if (error == AVERROR_EOF)
                return nullptr;
            if (error != AVERROR(EAGAIN))
                ThrowError(error, "Changing the speed failed");
        }
        if (sourceEnded_)
            return nullptr;
        const boost::intrusive_ptr<Proc::IDataAudio> block = readSource();
        if (!block) {
            sourceEnded_ = true;
            if (!graph_)
                return nullptr;
            if (const int error = av_buffersrc_add_frame(graph_->input, nullptr); error < 0)
                ThrowError(error, "Changing the speed failed");
            continue;
        }
        const auto* data = dynamic_cast<const Proc::DataAudioFF*>(block.get());
        if (!data)
            KORVEL_THROW_PROC(Proc::FilterException(), Proc::TE_UNKNOWN,
                              "The speed filter takes only the engine's own sample blocks");
        const AVFrame& frame = data->GetAVFrame();
        if (!sameFormat(frame))
            build(frame);
        if (const int error = av_frame_ref(input_.get(), &frame); error < 0)
            ThrowError(error, "Changing the speed failed");
        orderLayout(input_->ch_layout);
        input_->pts = samplesIn_;
        samplesIn_ += frame.nb_samples;
        const int error = av_buffersrc_add_frame(graph_->input, input_.get());
        av_frame_unref(input_.get());
        if (error < 0)
            ThrowError(error, "Changing the speed failed");
    }
    return nullptr;
}

}  // namespace Korvel::FF
