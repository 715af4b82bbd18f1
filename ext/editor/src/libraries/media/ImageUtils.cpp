#include "media/ImageUtils.h"

#include <engine/IDataVideo.h>
#include <engine/frames/BgraConverter.h>

namespace Korvel::Util::ImageUtils {

QImage FrameToImage(const Proc::IDataVideo& frame) {
    thread_local FF::BgraConverter converter;
    const Conf::FrameInfo info = frame.GetFrameInfo();
    QImage image(static_cast<int>(info.width), static_cast<int>(info.height), QImage::Format_ARGB32);
    converter.Convert(frame, image.bits(), static_cast<int>(image.bytesPerLine()));
    return image;
}

}  // namespace Korvel::Util::ImageUtils
