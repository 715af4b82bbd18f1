// Building a title scene from a preset.

#include <logic/Overlay/TitleOverlayProvider.h>

#include <logic/Overlay/EnvelopeOpacityAnimation.h>
#include <logic/Overlay/EnvelopeTransformationTransform.h>
#include <logic/Overlay/ScriptDescription.h>
#include <logic/Overlay/TitleHelper.h>

#include <interface/Overlay/Preset.h>

#include <qtaids/Utf8.h>
#include <stagetools/Items/FrameItem.h>

#include <QtCore/QSet>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>

void TitleOverlayProvider::createOverlayPreset(const Overlay::Preset& preset, int from, int to, int sourcePosition,
                                               int sourceDuration, const QTimeLine* timeline, QGraphicsScene* scene,
                                               const Envelope::Transformation* moveEnvelope) const {
    auto row = scriptMap_->find(Korvel::Util::Utf8ToQString(preset.scriptId));
    if (row == scriptMap_->end())
        row = scriptMap_->find(QStringLiteral("Empty"));
    SceneTiming timing;
    timing.from = from;
    timing.to = to;
    timing.speed = preset.scriptSpeed;
    timing.timeline = timeline;
    // A speed no animation can play at is refused before anything is made.
    TitleHelper::scaledLength(1000, timing);

    if (!moveEnvelope) {
        row->second.script(preset, timing, scene);
        return;
    }

    const QList<QGraphicsItem*> before = scene->items();
    const QSet<QGraphicsItem*> existing(before.begin(), before.end());
    row->second.script(preset, timing, scene);
    QList<QGraphicsItem*> made = scene->items(Qt::DescendingOrder);
    made.erase(std::remove_if(made.begin(), made.end(), [&existing](QGraphicsItem* item) { return existing.contains(item); }),
               made.end());
    std::reverse(made.begin(), made.end());

    const QRectF sceneRect = scene->sceneRect();
    auto* group = new FrameItem;
    group->setRect(sceneRect);
    TitleHelper::addVisibilitySwitcher(group, timing);
    // From the bottom-most new item up, so they keep their stacking order.
    for (QGraphicsItem* item : made)
        if (!item->parentItem())
            item->setParentItem(group);

    auto* transform =
        new EnvelopeTransformationTransform(timeline, from, to, sourcePosition, sourceDuration, sceneRect, scene);
    transform->setEnvelope(moveEnvelope);
    QList<QGraphicsTransform*> transforms = group->transformations();
    transforms.append(transform);
    group->setTransformations(transforms);

    auto* opacity = new EnvelopeOpacityAnimation(group);
    opacity->setEnvelope(moveEnvelope);
    opacity->setTimings(from, to, sourcePosition, sourceDuration);
    TitleHelper::addTimingWrapper(group, opacity, timing);

    scene->addItem(group);
}
