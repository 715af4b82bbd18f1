#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/FilmStrip/Object.h>

// Made once, in the interface library.
extern template class Message::View<FilmStrip::Object>;

namespace FilmStrip::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, FilmStrip::Object, filmStrip)

}  // namespace FilmStrip::Details
