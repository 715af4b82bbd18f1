#pragma once

#include <engine/ff/FFPtr.h>

#include <string>

namespace Korvel::FF {

// One libavfilter video filter between a buffer source and a buffer sink,
// built for frames of one size, pixel format and pixel shape. Frames go in
// with times in microseconds and come out with times in microseconds.
class VideoFilterGraph {
public:
    // Builds "buffer -> filter(options) -> buffersink" for frames like
    // `like`; with `keepFormat` the sink takes only the format of `like`.
    // With `inputFormat` (an FFmpeg pixel format name) frames are converted
    // to it ahead of the filter.
    // Returns the FFmpeg error when the filter refuses, 0 on success; the
    // graph then stays unbuilt but remembers the format it was asked for.
    int Build(const AVFrame& like, const char* filter, const std::string& options, bool keepFormat,
              const char* inputFormat = nullptr);
    bool IsBuilt() const { return graph_ != nullptr; }
    // Whether the last Build since a Reset was for frames like `frame`.
    bool Fits(const AVFrame& frame) const;
    // Adds a copy of `frame` at `time` lasting `duration`; null ends the
    // input. Throws FFError.
    void Push(const AVFrame* frame, long long time, long long duration, const char* what);
    // The next finished frame with its time in pts, or null when none is
    // ready. Throws FFError.
    FramePtr Pull(const char* what);
    // Frees the graph, whose filters end their work (and close their files),
    // and forgets the format.
    void Reset();

private:
    FilterGraphPtr graph_;
    bool asked_ = false;
    AVFilterContext* input_ = nullptr;
    AVFilterContext* output_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int format_ = -1;
    AVRational aspect_{0, 1};
};

}  // namespace Korvel::FF
