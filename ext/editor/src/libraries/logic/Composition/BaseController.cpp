#include "logic/Composition/BaseController.h"

#include "logic/Composition/Holder.h"
#include "logic/Composition/MarkerController.h"
#include "logic/Composition/MarkerHolder.h"

namespace Composition {

namespace {

// Drops the composition's holder, if any, after taking it out of the map:
// what the holder announces on its way out finds the map consistent.
template <class Holders>
void release(Holders& holders, const Composition::Object* composition) {
    holders.take(composition);
}

template <class Holders>
void releaseAll(Holders& holders) {
    while (!holders.isEmpty())
        holders.take(holders.firstKey());
}

}  // namespace

BaseController::BaseController() : PubSub::Agent("Composition::BaseController") {
    markerController = std::make_unique<MarkerController>(*this);
    CompositionView::owner.adder.subscribeAll(CompositionView::typeName());
}

BaseController::~BaseController() {
    markerController.reset();
    releaseAll(markerHolders);
    releaseAll(rangeHolders);
    releaseAll(audioHolders);
    releaseAll(videoHolders);
}

void BaseController::addRequested(Composition::Object* composition) {
    const PubSub::Agent& agent = *this;
    if (!composition->audio) {
        const auto holder = QSharedPointer<Holder<Media::Audio>>::create(agent);
        audioHolders.insert(composition, holder);
        composition->audio = holder->object();
    }
    if (!composition->video) {
        const auto holder = QSharedPointer<Holder<Media::Video>>::create(agent);
        videoHolders.insert(composition, holder);
        composition->video = holder->object();
    }
    const auto rangeHolder = QSharedPointer<Holder<Composition::Range>>::create(agent);
    rangeHolders.insert(composition, rangeHolder);
    composition->range = rangeHolder->object();

    const auto markerHolder = QSharedPointer<MarkerHolder>::create(agent);
    markerHolders.insert(composition, markerHolder);
    markerHolder->useComposition(composition);
    composition->marker = markerHolder->marker();

    composition->audios.insert(composition->audio);
    composition->videos.insert(composition->video);
    composition->ranges.insert(composition->range);
    composition->markers.insert(composition->marker);

    CompositionView::addRequested(composition);
    RangeView::change(composition->range)->parent = composition;
}

void BaseController::removeRequested(Composition::Object* composition) {
    CompositionView::removeRequested(composition);
    release(markerHolders, composition);
    release(rangeHolders, composition);
    release(videoHolders, composition);
    release(audioHolders, composition);
}

void BaseController::rangeChanged(const Composition::Object* composition) {
    keepPlayheadInRange(composition);
    View::rangeChanged(composition);
}

void BaseController::keepPlayheadInRange(const Composition::Object* composition) {
    const Composition::Marker* playhead = composition->marker;
    // Without the marker controller (while the controller is destroyed) no
    // one would apply the change.
    if (!markerController || !playhead || !markerIsObserved(playhead))
        return;
    const long long position = markerController->boundedPosition(playhead, composition, playhead->position);
    if (position == playhead->position)
        return;
    auto chain = MarkerView::change(playhead);
    chain->position = position;
    chain->user = true;
}

}  // namespace Composition
