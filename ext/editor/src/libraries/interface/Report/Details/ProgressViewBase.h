#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Report/Progress.h>

// Made once, in the interface library.
extern template class Message::View<Report::Progress>;

namespace Report::Details {

MESSAGE_VIEW_ADAPTER(ProgressViewBase, Report::Progress, progress)

}  // namespace Report::Details
