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

// A transparent frame of the scene rectangle's size (each side truncated
// to whole pixels), the clip's shape as the scene shows it: the scene
// background of the panels that show the clip's picture in an item of
// their own, which the player's view fits whole.
std::unique_ptr<Types::Image> clearBackground(const QRectF& sceneRect);

// The frame of the clip alone at its edit time, untransformed, with only
// the effects whose ids are kept; null when no frame arrived.
std::unique_ptr<const Types::Image> clipFrameKeeping(Composition::SnapshotConsumer& consumer,
                                                     const Timeline::Clip& clip,
                                                     const std::set<std::string>& keptIds);
