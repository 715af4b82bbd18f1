#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Film/Object.h>

namespace Film::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, Film::Object, film)

}  // namespace Film::Details
