#include "engine/filters/Deinterlace.h"

#include "engine/ProcException.h"
#include "engine/SettingsDeinterlace.h"
#include "engine/ff/FFError.h"
#include "engine/frames/DataVideoFF.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

#include <glog/logging.h>

#include <string>
#include <utility>

namespace Korvel::FF {

struct Deinterlace::Graph {
    FilterGraphPtr graph;
    AVFilterContext* input = nullptr;
    AVFilterContext* output = nullptr;
    int width = 0;
    int height = 0;
    int format = -1;
    AVRational aspect{0, 1};
    // Frames of this format pass unchanged.
    bool passing = false;
};

Deinterlace::Deinterlace(boost::intrusive_ptr<Proc::IStreamVideo> source, const Proc::SettingsDeinterlace& settings)
    : FilterStream(std::move(source)), mode_(settings.mode), deint_(settings.deint) {}

Deinterlace::~Deinterlace() = default;

long long Deinterlace::GetPosition() {
    if (!ready_.empty())
        return ready_.front()->GetTime();
    return lastEnd_ >= 0 ? lastEnd_ : source_->GetPosition();
}

void Deinterlace::DoSeek() {
    source_->DoSeek();
    reset();
}

void Deinterlace::ReleaseInternalData() {
    reset();
    source_->ReleaseInternalData();
}

void Deinterlace::reset() {
    graph_.reset();
    ready_.clear();
    sourceEnded_ = false;
    lastEnd_ = -1;
}

bool Deinterlace::sameFormat(const AVFrame& frame) const {
    return graph_ && graph_->width == frame.width && graph_->height == frame.height && graph_->format == frame.format &&
           av_cmp_q(graph_->aspect, frame.sample_aspect_ratio) == 0;
}

void Deinterlace::build(const AVFrame& frame) {
    auto graph = std::make_unique<Graph>();
    graph->width = frame.width;
    graph->height = frame.height;
    graph->format = frame.format;
    graph->aspect = frame.sample_aspect_ratio;
    graph->graph.reset(avfilter_graph_alloc());
    if (!graph->graph)
        ThrowError(AVERROR(ENOMEM), "Can not make a filter graph");
    graph->graph->nb_threads = 1;
    const AVRational aspect = frame.sample_aspect_ratio.num > 0 ? frame.sample_aspect_ratio : AVRational{1, 1};
    const std::string source = "video_size=" + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
                               ":pix_fmt=" + std::to_string(frame.format) +
                               ":time_base=1/1000000:pixel_aspect=" + std::to_string(aspect.num) + "/" +
                               std::to_string(aspect.den);
    const std::string yadif = "mode=" + std::to_string(mode_) + ":parity=auto:deint=" + std::to_string(deint_);
    AVFilterContext* filter = nullptr;
    int error = avfilter_graph_create_filter(&graph->input, avfilter_get_by_name("buffer"), "in", source.c_str(),
                                             nullptr, graph->graph.get());
    if (error >= 0)
        error = avfilter_graph_create_filter(&filter, avfilter_get_by_name("yadif"), "deinterlace", yadif.c_str(),
                                             nullptr, graph->graph.get());
    if (error >= 0)
        error = avfilter_graph_create_filter(&graph->output, avfilter_get_by_name("buffersink"), "out", nullptr,
                                             nullptr, graph->graph.get());
    if (error >= 0)
        error = avfilter_link(graph->input, 0, filter, 0);
    if (error >= 0)
        error = avfilter_link(filter, 0, graph->output, 0);
    if (error >= 0)
        error = avfilter_graph_config(graph->graph.get(), nullptr);
    if (error == AVERROR(ENOMEM))
        ThrowError(error, "Can not build the deinterlacing filter");
    if (error < 0) {
        VLOG(1) << "Frames of pixel format " << frame.format << " pass without deinterlacing: " << ErrorText(error);
        graph->graph.reset();
        graph->passing = true;
    }
    graph_ = std::move(graph);
}

void Deinterlace::collect() {
    const AVRational base = av_buffersink_get_time_base(graph_->output);
    for (;;) {
        FramePtr frame(av_frame_alloc());
        if (!frame)
            ThrowError(AVERROR(ENOMEM), "Can not allocate a frame");
        const int error = av_buffersink_get_frame(graph_->output, frame.get());
        if (error == AVERROR(EAGAIN) || error == AVERROR_EOF)
            return;
        if (error < 0)
            ThrowError(error, "Deinterlacing failed");
        const long long time = av_rescale_q(frame->pts, base, AV_TIME_BASE_Q);
        // The frame keeps the duration of its source frame, in microseconds;
        // a field is half of it.
        const long long duration = mode_ == 1 ? frame->pkt_duration / 2 : frame->pkt_duration;
        ready_.push_back(Proc::DataVideoFF::Wrap(std::move(frame), time, duration));
    }
}

void Deinterlace::drain() {
    if (graph_ && !graph_->passing) {
        if (const int error = av_buffersrc_add_frame(graph_->input, nullptr); error < 0)
            ThrowError(error, "Deinterlacing failed");
        collect();
    }
    graph_.reset();
}

void Deinterlace::push(const boost::intrusive_ptr<Proc::IDataVideo>& input) {
    const auto* data = dynamic_cast<const Proc::DataVideoFF*>(input.get());
    if (!data)
        KORVEL_THROW_PROC(Proc::FilterException(), Proc::TE_UNKNOWN,
                          "The deinterlacing filter takes only the engine's own frames");
    const AVFrame& frame = data->GetAVFrame();
    if (!sameFormat(frame)) {
        drain();
        build(frame);
    }
    if (graph_->passing) {
        ready_.push_back(input);
        return;
    }
    FramePtr copy(av_frame_clone(&frame));
    if (!copy)
        ThrowError(AVERROR(ENOMEM), "Can not pass a frame to the deinterlacing filter");
    copy->pts = data->GetTime();
    copy->pkt_duration = data->GetDuration();
    if (const int error = av_buffersrc_add_frame(graph_->input, copy.get()); error < 0)
        ThrowError(error, "Deinterlacing failed");
    collect();
}

boost::intrusive_ptr<Proc::IDataVideo> Deinterlace::Read() {
    while (ready_.empty() && !IsTerminated()) {
        if (sourceEnded_)
            return nullptr;
        boost::intrusive_ptr<Proc::IDataVideo> frame = source_->Read();
        if (!frame) {
            sourceEnded_ = true;
            drain();
            continue;
        }
        push(frame);
    }
    if (ready_.empty())
        return nullptr;
    boost::intrusive_ptr<Proc::IDataVideo> frame = std::move(ready_.front());
    ready_.pop_front();
    lastEnd_ = frame->GetTime() + frame->GetDuration();
    return frame;
}

}  // namespace Korvel::FF
