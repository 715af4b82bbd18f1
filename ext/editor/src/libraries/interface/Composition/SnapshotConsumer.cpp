#include "interface/Composition/SnapshotConsumer.h"

namespace Composition {

SnapshotConsumer::~SnapshotConsumer() = default;

void SnapshotConsumer::notify(const SnapshotNotification& message) {
    snapshot_.reset(message.snapshot);
}

std::unique_ptr<const Types::Image> SnapshotConsumer::requestSnapshot(
    const Media::Video* video, long long time, CompositionSnapshotRequest::Level level,
    const std::set<const Composition::Range*>& ranges) {
    return exchange([&](const Types::Image* reply) {
        PubSub::publish(CompositionSnapshotRequest(reply, video, time, level, ranges));
    });
}

std::unique_ptr<const Types::Image> SnapshotConsumer::requestSnapshot(
    const Composition::Range* range, long long time, bool projectFrameSize,
    const std::set<std::string>& excludedEffects, std::deque<std::unique_ptr<const Effect::Object>> extraEffects,
    RangeSnapshotRequest::TransformationLevel transformationLevel) {
    return exchange([&](const Types::Image* reply) {
        PubSub::publish(RangeSnapshotRequest(reply, range, time, projectFrameSize, excludedEffects,
                                             std::move(extraEffects), transformationLevel));
    });
}

std::unique_ptr<const Types::Image> SnapshotConsumer::exchange(
    const std::function<void(const Types::Image* reply)>& publish) {
    snapshot_.reset();
    Types::Image reply;
    subscribe(&reply);
    try {
        publish(&reply);
    } catch (...) {
        // The reply address dies here; no later message may find it.
        unsubscribe(&reply);
        snapshot_.reset();
        throw;
    }
    unsubscribe(&reply);
    return std::move(snapshot_);
}

}  // namespace Composition
