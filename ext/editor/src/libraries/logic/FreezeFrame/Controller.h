#pragma once

#include <interface/PubSub/Subscriber.h>
#include <interface/Report/Reporter.h>
#include <interface/Timeline/View.h>
#include <interface/Types/String.h>

#include <deque>
#include <map>
#include <memory>

class StreamRequester;

namespace FreezeFrame {

// Turns a frame of a video clip into a still clip: waits for a decoded
// stream of the clip's media, reads the frame at the asked-for time, writes
// it as a picture into the export folder, cuts the clip there and inserts a
// still of Timeline::Clip::DEFAULT_IMAGE_CLIP_DURATION showing the frame.
// Several requests may wait at once, each for its own stream.
class Controller : public Timeline::View,
                   public Report::Reporter,
                   public PubSub::Subscriber<Timeline::FreezeFrameRequest> {
public:
    Controller();
    ~Controller() override;

    void notify(const Timeline::FreezeFrameRequest& request) override;

private:
    void onStreamReady(const StreamRequester* requester, const Timeline::Clip* clip, long long position);
    void release(const StreamRequester* requester);
    void insertStill(const Timeline::Object* timeline, const Timeline::Clip* clip, long long position,
                     const QString& imagePath);

    std::map<const StreamRequester*, std::unique_ptr<StreamRequester>> requesters_;
    // Texts that the added files and clips point to.
    std::deque<Types::String> texts_;
};

}  // namespace FreezeFrame
