#include "interface/Animation/ValueTypeTrait.h"

#include "interface/Transformation/Object.h"

namespace Animation {

// Draws two ids at start-up: its own, then its matrix's.
const Transformation::Object ValueTypeTrait<Transformation::Object>::s_defaultValue{};

}  // namespace Animation
