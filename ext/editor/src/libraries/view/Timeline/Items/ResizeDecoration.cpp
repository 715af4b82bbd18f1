#include "view/Timeline/Items/ResizeDecoration.h"

#include "view/Timeline/TimelineGraphicsView.h"

#include <qtaids/CursorGuard.h>
#include <util/ScopedFlagInvert.h>
#include <widgets/Sticky/StickyArea.h>
#include <widgets/Sticky/StickyLinksSynchronizer.h>

#include <QtGui/QGuiApplication>
#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <algorithm>
#include <cstdlib>

namespace {

QGraphicsPixmapItem* newHandle() {
    auto* handle = new QGraphicsPixmapItem;
    handle->setAcceptHoverEvents(true);
    handle->setFlag(QGraphicsItem::ItemIsSelectable, false);
    handle->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    handle->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    handle->hide();
    return handle;
}

}  // namespace

TimelineScene::ResizeDecoration::ResizeDecoration(StickyLinksSynchronizer* synchronizer)
    : synchronizer(synchronizer), left(newHandle()), right(newHandle()) {
    setFlag(ItemHasNoContents);
    hide();
}

// The scene deletes its items in the order they came: the decoration
// before the handles that it added after itself.
TimelineScene::ResizeDecoration::~ResizeDecoration() {
    cursorGuard.reset();
    delete left;
    delete right;
}

TimelineScene* TimelineScene::ResizeDecoration::timelineScene() const {
    return qobject_cast<TimelineScene*>(scene());
}

QRectF TimelineScene::ResizeDecoration::boundingRect() const {
    return QRectF();
}

void TimelineScene::ResizeDecoration::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void TimelineScene::ResizeDecoration::enableResize(ClipItem* clip) {
    if (clip == item)
        return;
    if (resizeInProgress())
        abortResize();
    item = clip;
    updateDecoration();
}

bool TimelineScene::ResizeDecoration::resizeInProgress() const {
    return item && current.border != ClipItem::NoBorder;
}

void TimelineScene::ResizeDecoration::abortResize() {
    if (!item || !resizeInProgress() || !scene())
        return;
    const Korvel::Util::ScopedFlagInvert raised(aborting);
    QGraphicsPixmapItem* dragged = initial.border == ClipItem::LeftBorder ? left : right;
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setButton(Qt::LeftButton);
    release.setScenePos(dragged->scenePos());
    scene()->sendEvent(dragged, &release);
}

void TimelineScene::ResizeDecoration::updateDecoration() {
    const bool shown = item != nullptr;
    for (QGraphicsPixmapItem* handle : {left, right}) {
        handle->setVisible(shown);
        handle->setCursor(shown ? Qt::SizeHorCursor : Qt::ArrowCursor);
    }
    if (!shown)
        return;
    left->setZValue(item->zValue() + 40);
    right->setZValue(item->zValue() + 40);
    left->setPixmap(item->leftResizeHandler());
    right->setPixmap(item->rightResizeHandler());

    const QRectF painted = item->mapRectToScene(item->paintedRect());
    qreal leftEdge = painted.left();
    qreal rightEdge = painted.right();
    // A clip lengthened with a spacer carries its handle on its outer edge.
    if (spacing && current.timing.duration > initial.timing.duration) {
        if (current.border == ClipItem::RightBorder)
            rightEdge = std::max(rightEdge, item->sceneBoundingRect().right());
        else if (current.border == ClipItem::LeftBorder)
            leftEdge = std::min(leftEdge, item->scenePos().x());
    }
    qreal width = 0;
    if (const TimelineScene* owner = timelineScene()) {
        const QTransform viewport = owner->graphicsView()->viewportTransform();
        const QRectF device = left->deviceTransform(viewport).mapRect(left->boundingRect());
        width = viewport.inverted().mapRect(device).width();
    }
    left->setPos(leftEdge - width / 2, painted.top());
    right->setPos(rightEdge - width / 2, painted.top());
}

qint64 TimelineScene::ResizeDecoration::edgeTime(const ClipItem::ResizeContext& context,
                                                  ClipItem::ResizeBorder border) {
    const Timeline::ClipTiming& timing = context.timing;
    return border == ClipItem::LeftBorder ? timing.timestamp + context.spacer
                                          : timing.timestamp + timing.duration - context.spacer;
}

qint64 TimelineScene::ResizeDecoration::resizeTimestamp() const {
    return item ? edgeTime(item->currentContext(), current.border) : 0;
}

TimelineScene::ClipItem::ResizeContext TimelineScene::ResizeDecoration::clipContext() const {
    if (!spacing)
        return current;
    ClipItem::ResizeContext shown = current.timing.duration < initial.timing.duration ? initial : current;
    shown.spacer = std::llabs(current.timing.duration - initial.timing.duration);
    return shown;
}

void TimelineScene::ResizeDecoration::resizeStart(const QGraphicsItem* handle, qint64 x) {
    if (!item)
        return;
    initial = item->currentContext();
    if (handle == left) {
        initial.border = ClipItem::LeftBorder;
        anchorOffset = initial.timing.timestamp - x;
    } else if (handle == right) {
        initial.border = ClipItem::RightBorder;
        anchorOffset = initial.timing.timestamp + initial.timing.duration - x;
    }
    current = initial;
    item->setData(1, true);
    if (TimelineScene* owner = timelineScene())
        owner->onEditStarted();
}

void TimelineScene::ResizeDecoration::resizeProcess(qint64 x) {
    if (!resizeInProgress())
        return;
    current = item->prepareResize(current, current.border, x + anchorOffset);
    updateSpacing();
    item->applyResize(clipContext());
    updateDecoration();
    if (TimelineScene* owner = timelineScene())
        owner->onEditProgress(resizeTimestamp());
}

void TimelineScene::ResizeDecoration::updateSpacing() {
    if (!item)
        return;
    const qint64 duration = current.timing.duration;
    if (item->timing().track == TrackTypes::MainVideo) {
        spacing = current.border == ClipItem::LeftBorder ||
                  (current.border == ClipItem::RightBorder && duration < initial.timing.duration);
        return;
    }
    StickyArea* area = synchronizer ? synchronizer->findArea(item) : nullptr;
    if (!area)
        return;
    const QPointF wanted(static_cast<qreal>(current.timing.timestamp), item->scenePos().y());
    const qint64 placed = static_cast<qint64>(area->findStickyPoint(wanted, item).pos.x());
    const bool moved = placed != current.timing.timestamp;
    if (!spacing && moved)
        initial = item->prepareResize(initial, current.border, placed);
    spacing = moved;
}

void TimelineScene::ResizeDecoration::resizeFinish() {
    if (!item)
        return;
    if (spacing)
        item->applyResize(current);
    item->finishResize();
    const qint64 edge = edgeTime(item->currentContext(), current.border);
    spacing = false;
    current.border = ClipItem::NoBorder;
    anchorOffset = 0;
    item->setData(1, false);
    if (TimelineScene* owner = timelineScene())
        owner->onEditFinished(edge, !aborting);
    updateDecoration();
}

bool TimelineScene::ResizeDecoration::sceneEventFilter(QGraphicsItem* watched, QEvent* event) {
    if (filtering || !item)
        return false;
    const Korvel::Util::ScopedFlagInvert raised(filtering);
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress: {
        auto* mouse = static_cast<QGraphicsSceneMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        resizeStart(watched, static_cast<qint64>(mouse->scenePos().x()));
        if (!resizeInProgress())
            return false;
        cursorGuard.reset();
        QGuiApplication::setOverrideCursor(Qt::SizeHorCursor);
        cursorGuard = std::make_unique<Korvel::Util::QtRAII::CursorGuard>();
        return true;
    }
    case QEvent::GraphicsSceneMouseMove:
        if (resizeInProgress())
            resizeProcess(static_cast<qint64>(static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos().x()));
        return false;
    case QEvent::GraphicsSceneMouseRelease:
        if (resizeInProgress()) {
            cursorGuard.reset();
            resizeFinish();
        }
        return false;
    default:
        return false;
    }
}

QVariant TimelineScene::ResizeDecoration::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemSceneChange && scene()) {
        for (QGraphicsPixmapItem* handle : {left, right}) {
            handle->removeSceneEventFilter(this);
            scene()->removeItem(handle);
        }
    } else if (change == ItemSceneHasChanged && scene()) {
        for (QGraphicsPixmapItem* handle : {left, right}) {
            scene()->addItem(handle);
            handle->installSceneEventFilter(this);
        }
    }
    return QGraphicsItem::itemChange(change, value);
}
