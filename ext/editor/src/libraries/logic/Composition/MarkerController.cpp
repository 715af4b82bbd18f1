#include "logic/Composition/MarkerController.h"

#include <algorithm>

namespace Composition {

BaseController::MarkerController::MarkerController(BaseController& controller)
    : PubSub::Agent(static_cast<const PubSub::Agent&>(controller)) {
    MarkerView::owner.adder.subscribeAll(MarkerView::typeName());
}

BaseController::MarkerController::~MarkerController() = default;

long long BaseController::MarkerController::clamp(long long position, const Composition::Range& range) {
    return std::max(range.from, std::min(position, range.to));
}

long long BaseController::MarkerController::boundedPosition(const Composition::Marker* marker,
                                                            const Composition::Object* composition,
                                                            long long position) const {
    if (composition && composition->range)
        position = clamp(position, *composition->range);
    if (const Composition::Range* linked = markerRanges.value(marker))
        position = clamp(position, *linked);
    return position;
}

void BaseController::MarkerController::addRequested(Composition::Marker* marker) {
    MarkerView::addRequested(marker);
    addSource(marker);
}

void BaseController::MarkerController::changeRequested(Composition::Marker* marker, Composition::Marker* wanted) {
    if (wanted->parent)
        wanted->position = boundedPosition(marker, wanted->parent, wanted->position);
    MarkerView::changeRequested(marker, wanted);
}

void BaseController::MarkerController::removeRequested(Composition::Marker* marker) {
    removeSource(marker);
    MarkerView::removeRequested(marker);
}

void BaseController::MarkerController::connectionAdded(const Composition::Marker* marker,
                                                       const Composition::Range* range) {
    rangeMarkers.insert(range, marker);
    markerRanges.insert(marker, range);
    rangeObserve(range);
}

void BaseController::MarkerController::connectionRemoved(const Composition::Marker* marker,
                                                         const Composition::Range* range) {
    // The maps go first: the range's end hooks must not bound the marker by
    // a range that may already be gone.
    rangeMarkers.remove(range);
    markerRanges.remove(marker);
    if (rangeIsObserved(range))
        rangeForget(range);
}

void BaseController::MarkerController::rangeChanged(const Composition::Range* range) {
    const Composition::Marker* marker = rangeMarkers.value(range);
    if (!marker)
        return;
    const long long position = boundedPosition(marker, marker->parent, marker->position);
    if (position == marker->position)
        return;
    Composition::Marker wanted(*marker);
    wanted.position = position;
    wanted.user = true;
    MarkerView::doChange(marker, &wanted);
}

}  // namespace Composition
