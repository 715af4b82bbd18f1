#pragma once

#include "logic/Preview/AbstractConnector.h"

#include <interface/Composition/View.h>
#include <interface/Connection/View.h>

namespace Transition {
class Object;
}

namespace Preview {

// Plays a transition between two ranges of a preview: a range of its own
// over their overlap, in their composition and linked to the transition.
class TransitionConnector : public AbstractConnector,
                            public Composition::View,
                            public Connection::View<Composition::Range, Transition::Object> {
public:
    TransitionConnector(const Composition::Range* first, const Composition::Range* second,
                        const Transition::Object* transition);
    // Unlinks and removes the range; takes it out of the composition while
    // that is still followed.
    ~TransitionConnector() override;

    void connect() override;

    const Composition::Range* transitionRange() const { return transitionRange_; }

private:
    const Composition::Range* firstRange_;
    const Composition::Range* secondRange_;
    const Transition::Object* transition_;
    Composition::Range* transitionRange_ = nullptr;
};

}  // namespace Preview
