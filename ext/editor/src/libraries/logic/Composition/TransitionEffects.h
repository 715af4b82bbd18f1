#pragma once

#include <engine/compose/IMappedEffect.h>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <QtCore/QMap>

#include <functional>
#include <map>
#include <optional>

namespace Transition {
class Object;
}

namespace Composition {

class Range;

// A transition effect as it was mapped: for which transition, over which
// span of which level; no effect when it was left out.
struct MappedTransition {
    const Transition::Object* transition = nullptr;
    long long from = 0;
    long long to = 0;
    int level = 0;
    boost::intrusive_ptr<Korvel::Proc::IMappedEffect> effect;
};
using MappedTransitions = std::map<const Composition::Range*, MappedTransition>;

// Maps the engine's transitions anew: empties engine.effects (the effects
// of the previous build and the engine's own fixed ones leave the maps),
// then, for each level that has a slave, but `leftOutLevel`, in ascending
// order, and for each range of `transitions` on that level that belongs to
// engine.composition and is enabled, in the table's order: asks the
// catalogue for the transition's settings, makes the engine's effect of
// their class, gives it a linear progress from 0 to 1 000 000 and the
// settings, maps it over the range on the level's map and appends the
// handle to engine.effects.
// A transition without settings (a kind the catalogue does not know), a
// request that throws, or an effect that is not made or not mapped is left
// out with an error in the log; the others are mapped all the same.
// With `kept`, what the previous call mapped or left out: the effect of a
// range that still carries the same transition over the same span and
// level stays as it is, in its place in engine.effects, instead of being
// made anew, and one left out is not asked for again; the others leave the
// maps before new ones come; `kept` then holds what this call mapped or
// left out.
//
// With `levelUsed`, that answers whether a level has a slave instead of a
// walk over the engine's slaves.
//
// E offers composition, slaves (Slave values with a range), effects (a
// list of IMappedEffect handles), level2map(int) and
// createTransitionEffect(classId). Run with the engine locked, GUI thread.
template <class E>
void fillTransitionEffects(E& engine, const QMap<const Composition::Range*, const Transition::Object*>& transitions,
                           std::optional<int> leftOutLevel, MappedTransitions* kept = nullptr,
                           const std::function<bool(int)>& levelUsed = {});

}  // namespace Composition

#include <logic/Composition/TransitionEffects.inl>
