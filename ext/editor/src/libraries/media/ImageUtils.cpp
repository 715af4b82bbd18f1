#include "media/ImageUtils.h"

#include <engine/IDataVideo.h>
#include <engine/IDataVideoFactory.h>
#include <engine/frames/BgraConverter.h>

#include <QPixmap>

#include <cstring>

namespace Korvel::Util::ImageUtils {

QImage FrameToImage(const Proc::IDataVideo& frame) {
    thread_local FF::BgraConverter converter;
    const Conf::FrameInfo info = frame.GetFrameInfo();
    QImage image(static_cast<int>(info.width), static_cast<int>(info.height), QImage::Format_ARGB32);
    converter.Convert(frame, image.bits(), static_cast<int>(image.bytesPerLine()));
    return image;
}

boost::intrusive_ptr<Proc::IDataVideo> PixmapToFrame(const QPixmap& pixmap, const Proc::IDataVideoFactory* factory) {
    if (pixmap.isNull())
        return nullptr;
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    boost::intrusive_ptr<Proc::IDataVideo> frame = factory->Create(
        PF_ARGB32, {static_cast<std::uint32_t>(image.width()), static_cast<std::uint32_t>(image.height()), 1, 1});
    const auto rowBytes = static_cast<std::size_t>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(frame->GetData(0) + static_cast<std::ptrdiff_t>(y) * frame->GetStride(0), image.constScanLine(y),
                    rowBytes);
    return frame;
}

}  // namespace Korvel::Util::ImageUtils
