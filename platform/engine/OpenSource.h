#pragma once

#include <boost/intrusive_ptr.hpp>

namespace Korvel {
class ioPath;
}

namespace Korvel::ClientAPI {

class IMediaSource;

// Opens the media file at `path`. Throws Korvel::Proc::ProcException with
// TE_INPUT_CORRUPTED when the file is missing, unreadable or not a media
// file, with TE_OUT_OF_MEMORY when memory runs out. Safe from any thread.
boost::intrusive_ptr<IMediaSource> OpenSource(const Korvel::ioPath& path);

}  // namespace Korvel::ClientAPI
