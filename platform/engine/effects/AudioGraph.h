#pragma once

#include <engine/ff/FFPtr.h>

#include <string>

struct AVAudioFifo;

namespace Korvel::FF {

// A libavfilter chain over blocks of audio, one block out of the same size,
// format and layout for each block in. Chains that hold samples back (FFT
// windows, pitch shifting) delay the sound: the first blocks out start with
// silence. Rebuilt when the description, the format or the continuity of
// the blocks changes (a block more than a sample away from where the last
// one ended).
class AudioGraph {
public:
    AudioGraph();
    ~AudioGraph();

    AudioGraph(const AudioGraph&) = delete;
    AudioGraph& operator=(const AudioGraph&) = delete;

    // Runs `description` (filters in libavfilter's text form; "[in]" and
    // "[out]" are the open ends) over `input`, whose first sample lies at
    // `time` (microseconds), into `output`. Throws FilterException when the
    // chain can not be built or run.
    void Run(const std::string& description, const AVFrame& input, long long time, FramePtr& output);

    // The text of a frame's channel layout, as the chains name it.
    static std::string LayoutName(const AVFrame& frame);

private:
    void build(const std::string& description, const AVFrame& input);
    bool fits(const std::string& description, const AVFrame& input, long long time) const;

    FilterGraphPtr graph_;
    AVFilterContext* source_ = nullptr;
    AVFilterContext* sink_ = nullptr;
    AVAudioFifo* fifo_ = nullptr;
    std::string description_;
    int format_ = -1;
    int rate_ = 0;
    std::string layout_;
    long long pts_ = 0;
    long long nextTime_ = 0;
};

}  // namespace Korvel::FF
