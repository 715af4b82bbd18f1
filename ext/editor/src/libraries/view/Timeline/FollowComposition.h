#pragma once

#include <interface/Composition/View.h>

// Makes the view follow `wanted` (or nothing) in place of `followed`,
// locally: the composition's marker and ranges come along.
inline void followComposition(Composition::View& view, const Composition::Object*& followed,
                              const Composition::Object* wanted) {
    if (wanted == followed)
        return;
    if (followed)
        view.compositionForget(followed);
    followed = wanted;
    if (followed)
        view.compositionObserve(followed);
}
