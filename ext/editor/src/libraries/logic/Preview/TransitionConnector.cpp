#include "logic/Preview/TransitionConnector.h"

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Transition/Object.h>

namespace Preview {

TransitionConnector::TransitionConnector(const Composition::Range* first, const Composition::Range* second,
                                         const Transition::Object* transition)
    : PubSub::Agent("PreviewController"), firstRange_(first), secondRange_(second), transition_(transition) {}

TransitionConnector::~TransitionConnector() {
    if (!transitionRange_)
        return;
    removeConnection(transitionRange_, transition_);
    const Composition::Object* composition = transitionRange_->parent;
    if (compositionIsObserved(composition))
        CompositionView::change(composition)->ranges.erase(transitionRange_);
    RangeView::doRemove(transitionRange_);
    delete transitionRange_;
}

void TransitionConnector::connect() {
    if (!firstRange_ || !secondRange_ || !transition_ || transitionRange_)
        return;
    // Pictures that do not overlap (a preview shorter than two overlaps)
    // have nothing to play the transition over.
    if (secondRange_->from >= firstRange_->to)
        return;
    auto* range = new Composition::Range;
    range->parent = firstRange_->parent;
    range->from = secondRange_->from;
    range->to = firstRange_->to;
    transitionRange_ = range;
    RangeView::doAdd(range, true);
    compositionObserve(range->parent);
    CompositionView::change(range->parent)->ranges.insert(range);
    addConnection(range, transition_);
}

}  // namespace Preview
