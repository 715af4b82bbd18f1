#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Media/File.h>

// Made once, in the interface library.
extern template class Message::View<Media::File>;

namespace Media::Details {

MESSAGE_VIEW_ADAPTER(FileViewBase, Media::File, file)

}  // namespace Media::Details
