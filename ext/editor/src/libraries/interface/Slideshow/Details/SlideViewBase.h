#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Slideshow/Slide.h>

namespace Slideshow::Details {

MESSAGE_VIEW_ADAPTER(SlideViewBase, Slideshow::Slide, slide)

}  // namespace Slideshow::Details
