#pragma once

#include <interface/Composition/Details/RangeViewBase.h>

namespace Composition {

// The object view over ranges, with the hooks named range...
class RangeView : public Details::RangeViewBase {};

}  // namespace Composition
