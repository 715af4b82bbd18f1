#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Capture/CountDown.h>

// Made once, in the interface library.
extern template class Message::View<Capture::CountDown>;

namespace Capture::Details {

MESSAGE_VIEW_ADAPTER(CountDownViewBase, Capture::CountDown, countDown)

}  // namespace Capture::Details
