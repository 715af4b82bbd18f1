#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Slideshow/Object.h>

namespace Slideshow::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, Slideshow::Object, slideshow)

}  // namespace Slideshow::Details
