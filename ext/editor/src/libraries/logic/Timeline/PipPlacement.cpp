#include "logic/Timeline/PipPlacement.h"

#include <scenebase/Transforms.h>

#include <QtCore/QRectF>

#include <algorithm>

namespace Timeline {

namespace {

bool hasArea(const QSizeF& size) { return size.width() > 0 && size.height() > 0; }

}  // namespace

QSizeF CalculatePipSize(const QSizeF& frame, const QSizeF& picture, double scale) {
    const double k = std::min(frame.width(), frame.height()) * scale / std::min(picture.width(), picture.height());
    return QSizeF(picture.width() * k, picture.height() * k);
}

QSizeF CalculatePipOffset(const QSizeF& frame, const QSizeF& picture, Types::ClipInfo::Position position) {
    switch (position) {
    case Types::ClipInfo::BottomRight:
        return QSizeF(frame.width() - picture.width(), frame.height() - picture.height());
    case Types::ClipInfo::TopRight:
        return QSizeF(frame.width() - picture.width(), 0);
    case Types::ClipInfo::BottomLeft:
        return QSizeF(0, frame.height() - picture.height());
    default:
        return QSizeF(0, 0);
    }
}

QTransform pipPlacement(const QSizeF& frame, const QSizeF& first, const QSizeF& second, const Types::ClipInfo& info) {
    if (!hasArea(frame) || !hasArea(first) || !hasArea(second))
        return QTransform();
    const QSizeF main = first.scaled(frame, Qt::KeepAspectRatio);
    const QSizeF overlay = second.scaled(frame, Qt::KeepAspectRatio);
    const QSizeF picture = CalculatePipSize(main, second, info.pipScale);
    const QSizeF offset = CalculatePipOffset(main, picture, info.position);
    // The overlay video is fitted into the frame with margins; they shrink
    // with it.
    const QSizeF margin((frame.width() - overlay.width()) * 0.5 * picture.width() / overlay.width(),
                        (frame.height() - overlay.height()) * 0.5 * picture.height() / overlay.height());
    const QSizeF placed(picture.width() + 2 * margin.width(), picture.height() + 2 * margin.height());
    const QTransform toPicture =
        RescaleTransform(frame, placed) *
        QTransform::fromTranslate((frame.width() - main.width()) * 0.5 + offset.width() - margin.width(),
                                  (frame.height() - main.height()) * 0.5 + offset.height() - margin.height());
    return ToUniform(QRectF(QPointF(0, 0), frame), toPicture);
}

}  // namespace Timeline
