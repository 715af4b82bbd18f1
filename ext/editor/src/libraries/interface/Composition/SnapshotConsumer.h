#pragma once

#include <interface/Composition/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <functional>
#include <memory>

namespace Composition {

// The asking side of the snapshot protocol, a base of the editors that draw
// on the player canvas; the most-derived class names the agent. Each
// request listens only on an image of its own, so a frame reaches only the
// consumer that asked for it.
class SnapshotConsumer : public PubSub::Publisher<CompositionSnapshotRequest, RangeSnapshotRequest>,
                         public PubSub::Subscriber<SnapshotNotification> {
public:
    // Deletes a frame still held.
    ~SnapshotConsumer() override;

    // Takes the frame, deleting the one held before.
    void notify(const SnapshotNotification& message) override;

    // The frame of `video` at `time`, or null when no provider made one.
    // An exception of the provider reaches the caller.
    std::unique_ptr<const Types::Image> requestSnapshot(const Media::Video* video, long long time,
                                                        CompositionSnapshotRequest::Level level,
                                                        const std::set<const Composition::Range*>& ranges);
    // The frame of `range` alone at `time`, or null. The extra effects are
    // deleted with the request, once it has been answered.
    std::unique_ptr<const Types::Image> requestSnapshot(
        const Composition::Range* range, long long time, bool projectFrameSize,
        const std::set<std::string>& excludedEffects, std::deque<std::unique_ptr<const Effect::Object>> extraEffects,
        RangeSnapshotRequest::TransformationLevel transformationLevel);

private:
    // Listens on a fresh reply image while `publish` sends a request to it,
    // and hands over what arrived.
    std::unique_ptr<const Types::Image> exchange(const std::function<void(const Types::Image* reply)>& publish);

    // Received and not yet handed over.
    std::unique_ptr<const Types::Image> snapshot_;
};

}  // namespace Composition
