#include "FuzzContent.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

namespace FuzzContent {

QByteArray picturePng() {
    QImage pixels(6, 4, QImage::Format_ARGB32);
    pixels.fill(qRgb(20, 120, 220));
    pixels.setPixel(2, 1, qRgba(250, 10, 10, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixels.save(&buffer, "PNG");
    return bytes;
}

QMap<QString, QByteArray> fixedContents() {
    const QByteArray png = picturePng();
    QByteArray damaged = png.left(png.size() - 16);
    for (int i = 40; i < damaged.size(); i += 7)
        damaged[i] = char(damaged[i] ^ 0x5a);
    return {{kPicture, png}, {kDamaged, damaged}, {kBlob, QByteArray("\x00\x01 blob \xff", 9)}};
}

}  // namespace FuzzContent
