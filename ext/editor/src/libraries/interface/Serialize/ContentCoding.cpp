#include <interface/Serialize/ContentCoding.h>

#include <interface/Types/Image.h>

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtGui/QImageReader>

namespace Serialize {

namespace {

bool hasTranslucentPixels(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

// The pixels as archives have always carried them, in the form a pixmap on a
// 32-bit screen keeps: RGB32 when no pixel is translucent, else premultiplied
// ARGB32. Pictures of eight bits or fewer a pixel count as translucent when
// their format can be.
QImage storedForm(const QImage& image) {
    bool translucent = image.hasAlphaChannel();
    if (translucent && image.depth() > 8)
        translucent = hasTranslucentPixels(image);
    return image.convertToFormat(translucent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

}  // namespace

QByteArray EncodeImage(const Types::Image& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    storedForm(image).save(&buffer, "PNG");
    return bytes;
}

const Types::Image* DecodeImage(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // The header states the size; nothing is allocated for a picture past
    // the limits.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxImageSide || size.height() > kMaxImageSide ||
        qint64(size.width()) * size.height() > kMaxImagePixels)
        return nullptr;
    QImage pixels;
    if (!reader.read(&pixels))
        return nullptr;
    return new Types::Image(pixels);
}

}  // namespace Serialize
