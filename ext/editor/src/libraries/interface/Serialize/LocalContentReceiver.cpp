#include <interface/Serialize/LocalContentReceiver.h>

#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>

#include <QtCore/QBuffer>
#include <QtCore/QUuid>
#include <QtGui/QImage>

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

// An encoding that fails leaves the bytes empty.
QByteArray encode(const Types::Image& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    storedForm(image).save(&buffer, "PNG");
    return bytes;
}

QByteArray encode(const Types::Blob& blob) {
    return blob;
}

}  // namespace

const QString& LocalContentReceiver::EmptyId() {
    static const QString id = QStringLiteral("Empty");
    return id;
}

LocalContentReceiver::LocalContentReceiver(QMap<QString, QByteArray>* contents)
    : contents_(contents) {}

const QString& LocalContentReceiver::PutImage(const Types::Image* image) {
    return put(imageIds_, image);
}

const QString& LocalContentReceiver::PutBlob(const Types::Blob* blob) {
    return put(blobIds_, blob);
}

template <class T>
const QString& LocalContentReceiver::put(QMap<const T*, QString>& ids, const T* object) {
    auto known = ids.find(object);
    if (known != ids.end())
        return *known;
    if (!object)
        return *ids.insert(object, EmptyId());
    const QString id = QUuid::createUuid().toString();
    contents_->insert(id, encode(*object));
    return *ids.insert(object, id);
}

}  // namespace Serialize
