#include "engine/ff/FilterChain.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavutil/mem.h>
}

namespace Korvel::FF {

int ConnectChain(AVFilterGraph* graph, AVFilterContext* source, AVFilterContext* sink, const std::string& chain) {
    // The chain's open input is fed by the source, its open output feeds
    // the sink.
    AVFilterInOut* open = avfilter_inout_alloc();
    AVFilterInOut* close = avfilter_inout_alloc();
    int error = open && close ? 0 : AVERROR(ENOMEM);
    if (error >= 0) {
        open->name = av_strdup("in");
        open->filter_ctx = source;
        close->name = av_strdup("out");
        close->filter_ctx = sink;
        error = avfilter_graph_parse_ptr(graph, chain.c_str(), &close, &open, nullptr);
    }
    avfilter_inout_free(&open);
    avfilter_inout_free(&close);
    if (error >= 0)
        error = avfilter_graph_config(graph, nullptr);
    return error;
}

}  // namespace Korvel::FF
