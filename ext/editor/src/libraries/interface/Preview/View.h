#pragma once

#include <interface/Preview/Details/ObjectViewBase.h>

namespace Preview {

// The view of the previews of items of kind X, base of the preview
// controllers, their engines and every previewing view. The most-derived
// class names the agent.
template <class X>
class View : protected Details::ObjectViewBase<Object<X>> {};

}  // namespace Preview
