#include "ScenePicture.h"

#include <widgets/EditSession/SceneEditor.h>
#include <stagetools/Items/PixmapItem.h>

#include <interface/Composition/SnapshotConsumer.h>
#include <interface/Effect/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Types/Image.h>

#include <QtCore/QRectF>
#include <QtGui/QImage>

QPixmap fittedToScene(const QImage& snapshot, const QRectF& sceneRect) {
    return QPixmap::fromImage(snapshot).scaled(static_cast<int>(sceneRect.width()),
                                               static_cast<int>(sceneRect.height()), Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation);
}

QPixmap pictureOrBlank(const PixmapItem* item, const QRectF& sceneRect) {
    if (item)
        return item->pixmap();
    QPixmap blank(static_cast<int>(sceneRect.width()), static_cast<int>(sceneRect.height()));
    blank.fill(Qt::transparent);
    return blank;
}

std::unique_ptr<Types::Image> clearBackground(const QRectF& sceneRect) {
    QImage clear(static_cast<int>(sceneRect.width()), static_cast<int>(sceneRect.height()),
                 QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    return std::make_unique<Types::Image>(clear);
}

std::unique_ptr<const Types::Image> clipFrameKeeping(Composition::SnapshotConsumer& consumer,
                                                     const Timeline::Clip& clip,
                                                     const std::set<std::string>& keptIds) {
    std::set<std::string> excluded;
    for (const Effect::Object* effect : clip.effects)
        if (keptIds.count(effect->id) == 0)
            excluded.insert(effect->uniqueId);
    return consumer.requestSnapshot(clip.previewRange, SceneEditor::clipEditTime(&clip), false, excluded, {},
                                    Composition::RangeSnapshotRequest::TransformationLevel(0));
}
