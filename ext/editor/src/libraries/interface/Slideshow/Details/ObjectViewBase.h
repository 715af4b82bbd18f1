#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Slideshow/Object.h>

// Made once, in the interface library.
extern template class Message::View<Slideshow::Object>;

namespace Slideshow::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, Slideshow::Object, slideshow)

}  // namespace Slideshow::Details
