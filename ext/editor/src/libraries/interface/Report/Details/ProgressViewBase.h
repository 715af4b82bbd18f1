#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Report/Progress.h>

namespace Report::Details {

MESSAGE_VIEW_ADAPTER(ProgressViewBase, Report::Progress, progress)

}  // namespace Report::Details
