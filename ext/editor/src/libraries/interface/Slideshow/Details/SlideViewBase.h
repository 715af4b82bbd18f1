#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Slideshow/Slide.h>

// Made once, in the interface library.
extern template class Message::View<Slideshow::Slide>;

namespace Slideshow::Details {

MESSAGE_VIEW_ADAPTER(SlideViewBase, Slideshow::Slide, slide)

}  // namespace Slideshow::Details
