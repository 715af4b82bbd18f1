#include "view/Timeline/Items/VideoClipItem.h"

#include "view/Timeline/Items/AdjustmentsIndicator.h"
#include "view/Timeline/Items/ClipLook.h"
#include "view/Timeline/Items/IndicationItem.h"
#include "view/Timeline/Items/TransitionItem.h"

#include <interface/Media/File.h>
#include <interface/Stabilization/Object.h>
#include <interface/StaticPreview/ImageObject.h>
#include <interface/Timeline/Object.h>
#include <interface/Transition/Object.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>

#include <cmath>

TimelineScene::VideoClipItem::VideoClipItem(StickyLinksSynchronizer* synchronizer, const Timeline::Clip* clip)
    : ClipItem(synchronizer, clip), StickyFreeLine(nullptr) {
    setStickyArea(this);
}

TimelineScene::VideoClipItem::~VideoClipItem() {
    delete transition;
}

const ClipLook& TimelineScene::VideoClipItem::look() const {
    switch (track()) {
    case TrackTypes::OverlayVideo:
        return ClipLook::pipVideo;
    case TrackTypes::MainVideo:
        return ClipLook::mainVideo;
    default:
        return ClipLook::otherVideo;
    }
}

QColor TimelineScene::VideoClipItem::outlineColor() const {
    return ClipLook::get(style(), track() == TrackTypes::OverlayVideo ? &TimelineStyle::pipPreviewOutline
                                                                      : &TimelineStyle::videoPreviewOutline);
}

QColor TimelineScene::VideoClipItem::mutedOutlineColor() const {
    return ClipLook::get(style(), track() == TrackTypes::OverlayVideo ? &TimelineStyle::pipPreviewMutedOutline
                                                                      : &TimelineStyle::videoPreviewMutedOutline);
}

void TimelineScene::VideoClipItem::updateContent() {
    updateImage();
    ClipItem::updateContent();
    updateTransition();
    updateIndicators();
    alignStickyArea();
}

void TimelineScene::VideoClipItem::updateImage() {
    const TimelineStyle* look = style();
    if (clip()->broken) {
        setImage(ClipLook::get(look, &TimelineStyle::videoBrokenPreview), look ? look->iconScaleFactor() : 1.0f);
        return;
    }
    const StaticPreview::Object* preview = clip()->preview;
    if (!preview)
        return;
    const auto* still = preview->type == StaticPreview::Object::ImageType
                            ? static_cast<const StaticPreview::ImageObject*>(preview)->image
                            : nullptr;
    // By the picture's key: a new preview may sit where a freed one was.
    const qint64 key = still ? still->cacheKey() : 0;
    if (key != convertedKey || (still && thumbnail.isNull())) {
        convertedKey = key;
        thumbnail = still ? QPixmap::fromImage(*still) : QPixmap();
    }
    QPixmap picture = thumbnail;
    if (timing().reversed && look && !picture.isNull()) {
        const QPixmap icon = look->reverseIcon();
        const float scale = look->iconScaleFactor();
        const QRectF target(static_cast<int>((picture.width() - icon.width() * scale) * 0.5),
                            static_cast<int>((picture.height() - icon.height() * scale) * 0.5),
                            std::lround(icon.width() * scale), std::lround(icon.height() * scale));
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawPixmap(target, icon, QRectF(icon.rect()));
    }
    setImage(picture, 1.0f);
}

void TimelineScene::VideoClipItem::updateTransition() {
    const qint64 half = timing().transitionHalf;
    if (!clip()->transition || half == 0) {
        if (transition)
            transition->hide();
        return;
    }
    if (!transition) {
        transition = new TransitionItem(ClipLook::get(style(), &TimelineStyle::transitionIcon), this);
        if (scene())
            scene()->addItem(transition);
    }
    transition->setPos(scenePos());
    transition->setZValue(zValue() + 11);
    transition->show();
    transition->setToolTip(Translator::translate(clip()->transition->description));
    const QRectF painted = paintedRect();
    transition->setRect(QRectF(painted.right() - half, painted.y() + painted.height() / 2 - 23, 2 * half, 46));
}

void TimelineScene::VideoClipItem::updateIndicators() {
    const TimelineStyle* look = style();
    const int imageWidth = static_cast<int>(imageContentRect().width());
    const QPointF corner = contentCorner();
    adjustments = AdjustmentsIndicator::of(adjustments, clip(), this);
    qreal below = 0;
    if (adjustments) {
        adjustments->updateState();
        adjustments->setPos(corner);
        adjustments->setMaxWidth(imageWidth);
        adjustments->retranslate();
        if (adjustments->isVisible())
            below = adjustments->boundingRect().height() + 1;
    }

    // The warning shows unless the clip plays the stabilized copy.
    const Stabilization::Object* record = clip()->stabilization;
    const Types::String* path = clip()->file ? clip()->file->path : nullptr;
    const bool playsStabilized = record && record->pathStabilized && record->pathOriginal &&
                                 !record->pathOriginal->isEmpty() && path && *record->pathStabilized == *path;
    if (!record || !path || playsStabilized) {
        if (stabilization)
            stabilization->hide();
        return;
    }
    if (!stabilization)
        stabilization = new IndicationItem(this);
    stabilization->setPixmap(ClipLook::get(look, &TimelineStyle::lostStabFileIndicatorPixmap));
    stabilization->setScale(look ? look->iconScaleFactor() : 1.0);
    stabilization->maxWidth = imageWidth;
    stabilization->setPos(corner + QPointF(0, below));
    stabilization->setToolTip(QCoreApplication::translate(
        "TimelineScene::VideoClipItem", "Stabilized copy missing. Apply stabilization again to remove camera shake."));
    stabilization->show();
}

void TimelineScene::VideoClipItem::drawImageContent(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                                    QWidget* widget) {
    ClipItem::drawImageContent(painter, option, widget);
    const QRectF image = imageContentRect();
    QPen pen = painter->pen();
    pen.setColor(isMuted() ? mutedOutlineColor() : outlineColor());
    const qreal half = pen.widthF() / 2;
    const QRectF outline(image.x(), image.y(), image.width() - half, image.height() - half);
    if (outline.width() <= 0)
        return;
    painter->save();
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(outline);
    painter->restore();
}

bool TimelineScene::VideoClipItem::isAcceptable(QList<QGraphicsItem*> const& items) const {
    if (items.size() != 1)
        return false;
    const auto* item = dynamic_cast<const ClipItem*>(items.front());
    const Timeline::Clip* audio = item ? item->clip() : nullptr;
    const Timeline::Object* timeline = audio ? audio->timeline : nullptr;
    if (!timeline)
        return false;
    const auto timing = timeline->clips.find(audio);
    const auto link = timeline->links.find(audio);
    return timing != timeline->clips.end() && timing->second.track == TrackTypes::LinkedAudio &&
           link != timeline->links.end() && link->second.master == clip();
}

StickyArea::StickyPoint TimelineScene::VideoClipItem::findStickyPoint(QPointF const&, QGraphicsItem*) {
    StickyPoint point;
    point.area = this;
    point.pos = origin();
    point.level = 0;
    point.index = -1;
    return point;
}

void TimelineScene::VideoClipItem::alignStickyArea() {
    const int offset = ClipLook::get(style(), &TimelineStyle::nativeAudioVertOffset);
    setOrigin(QPointF(scenePos().x(), scenePos().y() + marginArea().height() + offset));
}

QVariant TimelineScene::VideoClipItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    switch (change) {
    case ItemSceneChange:
        if (scene() && transition && transition->scene())
            scene()->removeItem(transition);
        break;
    case ItemSceneHasChanged:
        if (scene() && transition && transition->scene() != scene())
            scene()->addItem(transition);
        break;
    case ItemZValueHasChanged:
        for (QGraphicsItem* held : items)
            held->setZValue(zValue());
        if (transition)
            transition->setZValue(zValue() + 11);
        break;
    case ItemOpacityHasChanged:
        for (QGraphicsItem* held : items)
            held->setOpacity(opacity());
        break;
    case ItemScenePositionHasChanged:
        alignStickyArea();
        if (transition)
            transition->setPos(scenePos());
        break;
    default:
        break;
    }
    return ClipItem::itemChange(change, value);
}
