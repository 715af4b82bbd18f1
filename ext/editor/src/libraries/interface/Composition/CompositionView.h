#pragma once

#include <interface/Composition/Details/ObjectViewBase.h>

namespace Composition {

// The object view over compositions, with the hooks named composition...
// (compositionAdded, compositionChanged, compositionObserve, ...).
class CompositionView : public Details::ObjectViewBase {};

}  // namespace Composition
