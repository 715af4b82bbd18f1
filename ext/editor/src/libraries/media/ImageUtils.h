#pragma once

#include <QImage>

namespace Korvel::Proc {
class IDataVideo;
}

namespace Korvel::Util::ImageUtils {

// The frame's pixels as a new 32-bit ARGB image of the frame's size. Keeps
// one conversion context per calling thread. Throws ProcException for a
// frame the engine cannot convert.
QImage FrameToImage(const Proc::IDataVideo& frame);

}  // namespace Korvel::Util::ImageUtils
