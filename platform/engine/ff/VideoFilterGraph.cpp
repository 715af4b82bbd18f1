#include "engine/ff/VideoFilterGraph.h"

#include "engine/ff/FFError.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/opt.h>
}

namespace Korvel::FF {

int VideoFilterGraph::Build(const AVFrame& like, const char* filter, const std::string& options, bool keepFormat,
                            const char* inputFormat) {
    Reset();
    asked_ = true;
    width_ = like.width;
    height_ = like.height;
    format_ = like.format;
    aspect_ = like.sample_aspect_ratio;
    FilterGraphPtr graph(avfilter_graph_alloc());
    if (!graph)
        return AVERROR(ENOMEM);
    graph->nb_threads = 1;
    const AVRational aspect = like.sample_aspect_ratio.num > 0 ? like.sample_aspect_ratio : AVRational{1, 1};
    const std::string source = "video_size=" + std::to_string(like.width) + "x" + std::to_string(like.height) +
                               ":pix_fmt=" + std::to_string(like.format) +
                               ":time_base=1/1000000:pixel_aspect=" + std::to_string(aspect.num) + "/" +
                               std::to_string(aspect.den);
    AVFilterContext* input = nullptr;
    AVFilterContext* convert = nullptr;
    AVFilterContext* middle = nullptr;
    AVFilterContext* output = nullptr;
    int error = avfilter_graph_create_filter(&input, avfilter_get_by_name("buffer"), "in", source.c_str(), nullptr,
                                             graph.get());
    const AVFilter* kind = avfilter_get_by_name(filter);
    if (error >= 0 && !kind)
        error = AVERROR_FILTER_NOT_FOUND;
    if (error >= 0)
        error = avfilter_graph_create_filter(&middle, kind, "filter", options.c_str(), nullptr, graph.get());
    if (error >= 0) {
        output = avfilter_graph_alloc_filter(graph.get(), avfilter_get_by_name("buffersink"), "out");
        if (!output)
            error = AVERROR(ENOMEM);
    }
    if (error >= 0 && keepFormat) {
        const int formats[] = {like.format, AV_PIX_FMT_NONE};
        error = av_opt_set_int_list(output, "pix_fmts", formats, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN);
    }
    if (error >= 0)
        error = avfilter_init_str(output, nullptr);
    if (error >= 0 && inputFormat)
        error = avfilter_graph_create_filter(&convert, avfilter_get_by_name("format"), "convert",
                                             (std::string("pix_fmts=") + inputFormat).c_str(), nullptr, graph.get());
    if (error >= 0 && convert)
        error = avfilter_link(input, 0, convert, 0);
    if (error >= 0)
        error = avfilter_link(convert ? convert : input, 0, middle, 0);
    if (error >= 0)
        error = avfilter_link(middle, 0, output, 0);
    if (error >= 0)
        error = avfilter_graph_config(graph.get(), nullptr);
    if (error < 0)
        return error;
    graph_ = std::move(graph);
    input_ = input;
    output_ = output;
    return 0;
}

bool VideoFilterGraph::Fits(const AVFrame& frame) const {
    return asked_ && width_ == frame.width && height_ == frame.height && format_ == frame.format &&
           av_cmp_q(aspect_, frame.sample_aspect_ratio) == 0;
}

void VideoFilterGraph::Push(const AVFrame* frame, long long time, long long duration, const char* what) {
    if (!frame) {
        if (const int error = av_buffersrc_add_frame(input_, nullptr); error < 0)
            ThrowError(error, what);
        return;
    }
    FramePtr copy(av_frame_clone(frame));
    if (!copy)
        ThrowError(AVERROR(ENOMEM), what);
    copy->pts = time;
    copy->pkt_duration = duration;
    if (const int error = av_buffersrc_add_frame(input_, copy.get()); error < 0)
        ThrowError(error, what);
}

FramePtr VideoFilterGraph::Pull(const char* what) {
    FramePtr frame(av_frame_alloc());
    if (!frame)
        ThrowError(AVERROR(ENOMEM), what);
    const int error = av_buffersink_get_frame(output_, frame.get());
    if (error == AVERROR(EAGAIN) || error == AVERROR_EOF)
        return nullptr;
    if (error < 0)
        ThrowError(error, what);
    frame->pts = av_rescale_q(frame->pts, av_buffersink_get_time_base(output_), AV_TIME_BASE_Q);
    return frame;
}

void VideoFilterGraph::Reset() {
    graph_.reset();
    asked_ = false;
    input_ = nullptr;
    output_ = nullptr;
}

}  // namespace Korvel::FF
