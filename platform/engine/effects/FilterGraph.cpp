#include "engine/effects/FilterGraph.h"

#include "engine/ProcException.h"
#include "engine/ff/FFError.h"
#include "engine/ff/FilterChain.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/opt.h>
}

#include <string>

namespace Korvel::FF {

namespace {

[[noreturn]] void fail(const std::string& description, int error) {
    KORVEL_THROW_PROC(Proc::FilterException(), Proc::TE_UNKNOWN,
                      "Can not run the filter chain \"" + description + "\": " + ErrorText(error));
}

}  // namespace

FilterGraph::FilterGraph() = default;
FilterGraph::~FilterGraph() = default;

void FilterGraph::build(const std::string& description, const AVFrame& input) {
    graph_.reset(avfilter_graph_alloc());
    if (!graph_)
        ThrowError(AVERROR(ENOMEM), "Can not make a filter graph");
    graph_->nb_threads = 1;
    const AVRational aspect = input.sample_aspect_ratio.num > 0 ? input.sample_aspect_ratio : AVRational{1, 1};
    const std::string source = "video_size=" + std::to_string(input.width) + "x" + std::to_string(input.height) +
                               ":pix_fmt=" + std::to_string(AV_PIX_FMT_BGRA) + ":time_base=1/25:pixel_aspect=" +
                               std::to_string(aspect.num) + "/" + std::to_string(aspect.den);
    int error = avfilter_graph_create_filter(&source_, avfilter_get_by_name("buffer"), "in", source.c_str(), nullptr,
                                             graph_.get());
    if (error >= 0)
        error = avfilter_graph_create_filter(&sink_, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                             graph_.get());
    if (error >= 0) {
        const AVPixelFormat formats[] = {AV_PIX_FMT_BGRA, AV_PIX_FMT_NONE};
        error = av_opt_set_int_list(sink_, "pix_fmts", formats, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN);
    }
    if (error < 0)
        fail(description, error);
    error = ConnectChain(graph_.get(), source_, sink_, description);
    if (error < 0) {
        graph_.reset();
        fail(description, error);
    }
    description_ = description;
    width_ = input.width;
    height_ = input.height;
    next_ = 0;
}

void FilterGraph::Run(const std::string& description, const AVFrame& input, FramePtr& output) {
    if (!graph_ || description != description_ || input.width != width_ || input.height != height_)
        build(description, input);
    FramePtr copy(av_frame_clone(&input));
    if (!copy)
        ThrowError(AVERROR(ENOMEM), "Can not pass a frame to a filter chain");
    copy->pts = next_++;
    int error = av_buffersrc_add_frame(source_, copy.get());
    if (error >= 0) {
        av_frame_unref(output.get());
        error = av_buffersink_get_frame(sink_, output.get());
    }
    if (error < 0) {
        // A failed chain may hold frames; the next frame starts a new one.
        graph_.reset();
        fail(description, error);
    }
}

}  // namespace Korvel::FF
