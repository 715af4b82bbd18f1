#pragma once

#include <engine/IStreamVideo.h>
#include <engine/FilterStream.h>
#include <engine/ff/VideoFilterGraph.h>

#include <deque>

namespace Korvel::Proc {
class SettingsDeinterlace;
}

namespace Korvel::FF {

// Deinterlaces a video stream with FFmpeg's yadif filter. The filter graph
// is built at the first frame and again whenever the frame format changes;
// frames of a format the filter does not take pass unchanged. The source's
// frames must be the engine's own (DataVideoFF).
class Deinterlace final : public Proc::FilterStream<Proc::IStreamVideo> {
public:
    Deinterlace(boost::intrusive_ptr<Proc::IStreamVideo> source, const Proc::SettingsDeinterlace& settings);
    ~Deinterlace() override;

    long long GetPosition() override;
    void DoSeek() override;
    void ReleaseInternalData() override;
    boost::intrusive_ptr<Proc::IDataVideo> Read() override;

private:
    void reset();
    // Builds the graph for frames like `frame`, or marks them as passing
    // when yadif refuses them.
    void build(const AVFrame& frame);
    void push(const boost::intrusive_ptr<Proc::IDataVideo>& frame);
    // Ends the graph's input and queues what it still holds.
    void drain();
    // Moves the graph's finished frames to the queue.
    void collect();

    const int mode_;
    const int deint_;
    // Unbuilt for a format that yadif refuses: such frames pass unchanged.
    VideoFilterGraph graph_;
    // Frames out of the graph, or passed by, not yet handed out.
    std::deque<boost::intrusive_ptr<Proc::IDataVideo>> ready_;
    bool sourceEnded_ = false;
    // Microseconds: the end of the last frame handed out, -1 before the first.
    long long lastEnd_ = -1;
};

}  // namespace Korvel::FF
