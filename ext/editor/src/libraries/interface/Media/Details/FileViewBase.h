#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Media/File.h>

namespace Media::Details {

MESSAGE_VIEW_ADAPTER(FileViewBase, Media::File, file)

}  // namespace Media::Details
