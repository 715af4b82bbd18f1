#pragma once

#include <interface/Composition/Details/MarkerViewBase.h>

namespace Composition {

// The object view over markers, with the hooks named marker...
class MarkerView : public Details::MarkerViewBase {};

}  // namespace Composition
