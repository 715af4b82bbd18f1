#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Film/Object.h>

// Made once, in the interface library.
extern template class Message::View<Film::Object>;

namespace Film::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, Film::Object, film)

}  // namespace Film::Details
