#include "interface/Composition/SnapshotProvider.h"

#include <typeinfo>

namespace Composition {

SnapshotProvider::SnapshotProvider() {
    subscribeAll(typeid(Media::Video).name());
    subscribeAll(typeid(Composition::Range).name());
}

SnapshotProvider::~SnapshotProvider() = default;

void SnapshotProvider::notify(const CompositionSnapshotRequest& request) {
    const Types::Image* snapshot = createSnapshot(request.object, request.time, request.level, request.ranges);
    PubSub::publish(SnapshotNotification(request.image, snapshot));
}

void SnapshotProvider::notify(const RangeSnapshotRequest& request) {
    const Types::Image* snapshot =
        createSnapshot(request.object, request.time, request.projectFrameSize, request.excludedEffects,
                       request.extraEffects, request.transformationLevel);
    PubSub::publish(SnapshotNotification(request.image, snapshot));
}

}  // namespace Composition
