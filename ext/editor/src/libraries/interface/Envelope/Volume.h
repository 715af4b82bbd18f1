#pragma once

namespace Animation {
template <class T>
struct ValueTypeTrait;
template <class T>
class ValueTypeInterpolator;
template <class Trait, class Interpolator>
class Item;
}  // namespace Animation

namespace Envelope {

// The volume envelope of a clip: gain factors over the steps of the source
// media. The full class is in Animation/Item.h.
using Volume = Animation::Item<Animation::ValueTypeTrait<double>, Animation::ValueTypeInterpolator<double>>;

}  // namespace Envelope
