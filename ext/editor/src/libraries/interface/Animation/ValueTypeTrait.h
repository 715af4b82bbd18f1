#pragma once

namespace Transformation {
class Object;
}

namespace Animation {

// What an envelope takes of its value type: the value of an envelope
// without keys.
template <class T>
struct ValueTypeTrait;

// Gain factors; 1.0 leaves the level unchanged.
template <>
struct ValueTypeTrait<double> {
    using ValueType = double;
    static constexpr double s_defaultValue = 1.0;
};

template <>
struct ValueTypeTrait<Transformation::Object> {
    using ValueType = Transformation::Object;
    // The identity with opacity 100, made at start-up.
    static const Transformation::Object s_defaultValue;
};

}  // namespace Animation
