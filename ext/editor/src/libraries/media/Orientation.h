#pragma once

#include <boost/intrusive_ptr.hpp>

namespace Types {
class String;
}
namespace Korvel::Conf {
class IFormatCodecVideo;
}
namespace Korvel::Proc {
class IStreamVideo;
}

namespace Core {

// The EXIF orientation code (1 upright to 8) of a still picture, from the
// picture metadata of the file at `path` whose stream `codec` describes.
// Metadata that is missing, unreadable or unknown gives 1, logging a
// warning for the unreadable.
int imageOrientation(const Types::String& path,
                     const boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo>& codec);

// The orientation code of a moving video from the "rotate" tag of the
// stream's output description (clockwise degrees): 90 gives 6, 180 gives 3,
// 270 gives 8, anything else 1. A tag that is not a decimal number gives 1
// and a warning.
int videoOrientation(const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream);

}  // namespace Core
