#pragma once

namespace Transformation {
class Object;
}

namespace Animation {
template <class T>
struct ValueTypeTrait;
template <class Trait, class Interpolator>
class Item;
}  // namespace Animation

namespace Envelope {

class TransformationInterpolator;

// The keyframe envelope of a picture: matrix and opacity over the steps of
// the source media. The full class is in Animation/Item.h.
using Transformation = Animation::Item<Animation::ValueTypeTrait<::Transformation::Object>, TransformationInterpolator>;

}  // namespace Envelope
