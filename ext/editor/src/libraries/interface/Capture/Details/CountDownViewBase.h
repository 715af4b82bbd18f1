#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Capture/CountDown.h>

namespace Capture::Details {

MESSAGE_VIEW_ADAPTER(CountDownViewBase, Capture::CountDown, countDown)

}  // namespace Capture::Details
