#pragma once

#include <engine/ff/FFPtr.h>

#include <string>

namespace Korvel::FF {

// A libavfilter chain from BGRA frames to BGRA frames of the same size, one
// frame out for each frame in, run on one thread. Built for one input size
// and description and rebuilt only when either changes.
class FilterGraph {
public:
    FilterGraph();
    ~FilterGraph();

    FilterGraph(const FilterGraph&) = delete;
    FilterGraph& operator=(const FilterGraph&) = delete;

    // Runs `description` (filters in libavfilter's text form) over `input`
    // into `output` (a BGRA frame of the input's size). Throws
    // FilterException when the chain can not be built or run.
    void Run(const std::string& description, const AVFrame& input, FramePtr& output);

private:
    void build(const std::string& description, const AVFrame& input);

    FilterGraphPtr graph_;
    AVFilterContext* source_ = nullptr;
    AVFilterContext* sink_ = nullptr;
    std::string description_;
    int width_ = 0;
    int height_ = 0;
    long long next_ = 0;
};

}  // namespace Korvel::FF
