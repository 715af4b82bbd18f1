#include "GraphicsEffectGradientNoise.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cstdint>

namespace {

// A repeatable grain value in [0, 1) for a pixel position.
double grain(int x, int y) {
    std::uint32_t h = std::uint32_t(x) * 0x8da6b343u ^ std::uint32_t(y) * 0xd8163841u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xffffu) / 65536.0;
}

}  // namespace

GraphicsEffectGradientNoise::GraphicsEffectGradientNoise(QObject* parent) : QGraphicsEffect(parent) {}

void GraphicsEffectGradientNoise::setStrength(double strength) {
    strength_ = std::clamp(strength, 0.0, 1.0);
    update();
}

void GraphicsEffectGradientNoise::draw(QPainter* painter) {
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull())
        return;
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        const double depth = height > 1 ? double(y) / (height - 1) : 0.0;
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double keep = 1.0 - strength_ * grain(x, y) * depth;
            const QRgb p = row[x];
            row[x] = qRgba(int(qRed(p) * keep), int(qGreen(p) * keep), int(qBlue(p) * keep), int(qAlpha(p) * keep));
        }
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, image);
    painter->restore();
}
