#pragma once

#include <string>

struct AVFilterContext;
struct AVFilterGraph;

namespace Korvel::FF {

// Parses `chain` (libavfilter's text form) between the graph's `source` and
// `sink` filters and configures the graph. Returns the FFmpeg error, 0 on
// success.
int ConnectChain(AVFilterGraph* graph, AVFilterContext* source, AVFilterContext* sink, const std::string& chain);

}  // namespace Korvel::FF
