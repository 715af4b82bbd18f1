#pragma once

#include <QtGui/QPixmap>

#include <memory>
#include <set>
#include <string>

class PixmapItem;
class QImage;
class QRectF;

namespace Composition {
class SnapshotConsumer;
}
namespace Media {
class Video;
}
namespace Timeline {
class Clip;
}
namespace Types {
class Image;
}

// A snapshot fitted into the scene rectangle's size (each side truncated to
// whole pixels), keeping its aspect: the picture the scene panels show.
QPixmap fittedToScene(const QImage& snapshot, const QRectF& sceneRect);

// The item's picture; without an item, a transparent one of the scene
// rectangle's size (each side truncated to whole pixels).
QPixmap pictureOrBlank(const PixmapItem* item, const QRectF& sceneRect);

// A transparent frame of the video's size: the scene background of the
// panels that show the clip's picture in an item of their own.
std::unique_ptr<Types::Image> clearBackground(const Media::Video& video);

// The frame of the clip alone at its edit time, untransformed, with only
// the effects whose ids are kept; null when no frame arrived.
std::unique_ptr<const Types::Image> clipFrameKeeping(Composition::SnapshotConsumer& consumer,
                                                     const Timeline::Clip& clip,
                                                     const std::set<std::string>& keptIds);
