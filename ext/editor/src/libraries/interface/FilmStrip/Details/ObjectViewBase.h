#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/FilmStrip/Object.h>

namespace FilmStrip::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, FilmStrip::Object, filmStrip)

}  // namespace FilmStrip::Details
