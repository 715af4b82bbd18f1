#pragma once

#include <interface/Composition/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

namespace Composition {

// The answering side of the snapshot protocol, implemented by the
// composition engine; the most-derived class names the agent. It hears the
// snapshot requests of every video output and every range, and answers each
// one inside its dispatch, also when it has no frame.
class SnapshotProvider : public PubSub::Publisher<SnapshotNotification>,
                         public PubSub::Subscriber<CompositionSnapshotRequest, RangeSnapshotRequest> {
public:
    SnapshotProvider();
    ~SnapshotProvider() override;

    // Each returns a frame made with new, which the caller owns, or null.
    virtual Types::Image* createSnapshot(const Media::Video* video, long long time,
                                         CompositionSnapshotRequest::Level level,
                                         const std::set<const Composition::Range*>& ranges) = 0;
    virtual Types::Image* createSnapshot(const Composition::Range* range, long long time, bool projectFrameSize,
                                         const std::set<std::string>& excludedEffects,
                                         const std::deque<std::unique_ptr<const Effect::Object>>& extraEffects,
                                         RangeSnapshotRequest::TransformationLevel transformationLevel) = 0;

    // Render and answer to the request's reply address; the frame passes to
    // whoever takes it from the answer.
    void notify(const CompositionSnapshotRequest& request) override;
    void notify(const RangeSnapshotRequest& request) override;
};

}  // namespace Composition
