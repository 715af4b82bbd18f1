// What the scene does itself with the mouse around its items: a click on a
// clip moves the playhead, a press on empty space starts a rectangle
// selection, grabbed items move snapped, and the view scrolls while a drag
// nears its edges. And the arrow keys' steps from clip to clip.
#include "view/Timeline/TimelineScene.h"

#include "view/Timeline/ClipMoveController.h"
#include "view/Timeline/Items/ClipItem.h"
#include "view/Timeline/Items/PlaceholderLineItem.h"
#include "view/Timeline/Items/ResizeDecoration.h"
#include "view/Timeline/Items/TransitionItem.h"
#include "view/Timeline/TimelineGraphicsView.h"

#include <util/ScopedFlagInvert.h>
#include <widgets/Sticky/StickyArea.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Timeline/Object.h>

#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <algorithm>

namespace {

// A style size in pixels as a whole number of scene units.
QPoint sceneUnits(const QGraphicsView* view, int x, int y) {
    return view->transform().inverted().map(QPoint(x, y));
}

}  // namespace

TimelineScene::ClipItem* TimelineScene::clipItemOf(QGraphicsItem* item) {
    if (!item)
        return nullptr;
    if (auto* clip = dynamic_cast<ClipItem*>(item))
        return clip;
    return dynamic_cast<ClipItem*>(item->parentItem());
}

void TimelineScene::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    rubberBand->hide();
    rubberBand->setRect(QRectF());
    if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton)
        return;
    QGraphicsScene::mousePressEvent(event);
    if (QGraphicsItem* grabber = mouseGrabberItem()) {
        if (resizer->resizeInProgress()) {
            grabOffset = static_cast<qint64>(event->scenePos().x() - static_cast<qreal>(resizer->resizeTimestamp()));
        } else if (envelopeEditInProgress()) {
            // An envelope point goes where the pointer is; the edited clip
            // no longer gives anchors.
            grabOffset = 0;
            anchorsOutdated = true;
        } else {
            grabOffset = static_cast<qint64>(grabber->mapFromScene(event->scenePos()).x());
        }
    }
    if (event->button() != Qt::LeftButton)
        return;

    QGraphicsItem* item = itemAt(event->scenePos(), view->transform());
    const bool hit = clipItemOf(item) || dynamic_cast<TransitionItem*>(item);
    if (event->modifiers() == Qt::NoModifier && hit && composition && composition->range && followedMarker()) {
        const qint64 t = static_cast<qint64>(event->scenePos().x());
        if (t >= 0 && t <= composition->range->to - composition->range->from)
            markerUserChange(t);
    }
    if (!clipItems.isEmpty() && !mouseGrabberItem()) {
        rubberBand->setBrush(view->rectangleSelectionAreaColor());
        rubberBand->setRect(QRectF());
        rubberBand->show();
    }
}

void TimelineScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (mouseMoveGuard)
        return;
    const Korvel::Util::ScopedFlagInvert guard(mouseMoveGuard);
    const QPointF pointer = event->scenePos();
    if (mouseGrabberItem())
        event->setScenePos(anchoredPosition(pointer, currentAnchorTrack()));
    QGraphicsScene::mouseMoveEvent(event);
    // After the move, so that a dragged clip is lit where it now lies.
    if (!selectedClips().isEmpty())
        updateMovedHighlight();
    if (event->buttons() != Qt::LeftButton)
        return;
    if (rubberBand->isVisible()) {
        const QRectF band(event->buttonDownScenePos(Qt::LeftButton), pointer);
        QPainterPath area;
        area.addRect(band);
        setSelectionArea(area, Qt::ReplaceSelection, Qt::IntersectsItemShape, QTransform());
        rubberBand->setRect(band.normalized());
    }
    if (mouseGrabberItem())
        updateDecorations();
    if (mouseGrabberItem() || placeholderLine->isVisible() || rubberBand->isVisible() || editInProgress())
        applyAutoscroll(pointer, autoscrollMargins());
}

void TimelineScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    grabOffset = 0;
    if (event->button() == Qt::RightButton)
        return;
    rubberBand->hide();
    rubberBand->setRect(QRectF());
    QGraphicsScene::mouseReleaseEvent(event);
}

double TimelineScene::autoscrollSpeed() const {
    return sceneUnits(view, view->autoscrollSpeed(), 0).x();
}

QMarginsF TimelineScene::autoscrollMargins() const {
    const QPoint margin = sceneUnits(view, view->autoscrollMargin(), view->autoscrollMargin());
    return QMarginsF(margin.x(), margin.y(), margin.x(), margin.y());
}

QMarginsF TimelineScene::autoscrollDropMargins() const {
    const int drop = sceneUnits(view, view->autoscrollDropMargin(), 0).x();
    const QPoint margin = sceneUnits(view, view->autoscrollMargin(), view->autoscrollMargin());
    return QMarginsF(margin.x(), margin.y(), drop, margin.y());
}

void TimelineScene::applyAutoscroll(const QPointF& point, const QMarginsF& margins) {
    const QRectF area = visibleClipsArea();
    const QRectF inner(area.left() + margins.left(), area.top() + margins.top(),
                       area.width() - margins.left() - margins.right(),
                       area.height() - margins.top() - margins.bottom());
    if (inner.contains(point))
        return;
    const double speed = autoscrollSpeed();
    const QRectF viewport = viewportArea();
    qreal x = point.x();
    if (point.x() <= area.left() + margins.left())
        x = viewport.left() - speed;
    else if (point.x() >= area.left() + area.width() - margins.right())
        x = viewport.left() + viewport.width() + speed;
    rescale();
    view->ensureVisible(QRectF(x - margins.left(), point.y() - margins.top(), margins.left() + margins.right(),
                               margins.top() + margins.bottom()),
                        0, 0);
}

void TimelineScene::autoscrollTo(const Timeline::Clip* clip) {
    const ClipItem* item = clipItems.value(clip);
    if (!item)
        return;
    const QRectF bounds = item->sceneBoundingRect();
    const QPoint margin = sceneUnits(view, view->autoscrollMargin(), view->autoscrollMargin());
    const qreal half = bounds.height() / 2;
    applyAutoscroll(QPointF(bounds.x(), bounds.y() + half),
                    QMarginsF(margin.x(), margin.y() + half, margin.x(), margin.y() + half));
}

void TimelineScene::updateStepState() {
    const QList<ClipItem*> selected = selectedClips();
    if (selected.size() == 1 && selected.front()->clip())
        stepState = selected.front()->clip();
}

void TimelineScene::makeStep(StepMaker::Direction direction) {
    if (editInProgress())
        return;
    const QList<ClipItem*> selected = selectedClips();
    ClipItem* current = nullptr;
    if (!selected.isEmpty() && stepState) {
        current = clipItems.value(stepState);
        // The sound of a selected video steps as its video.
        const Timeline::Object* followed = timeline();
        if (current && followed && followed->clips.count(stepState) != 0 &&
            followed->clips.at(stepState).track == TrackTypes::LinkedAudio) {
            const auto link = followed->links.find(stepState);
            if (link != followed->links.end())
                if (ClipItem* master = clipItems.value(link->second.master); master && selected.contains(master))
                    current = master;
        }
    }
    ClipItem* next = nullptr;
    if (current) {
        next = dynamic_cast<ClipItem*>(stepper.nextStepItem(current, direction));
    } else {
        QList<ClipItem*> visible;
        for (QGraphicsItem* item : items(visibleClipsArea(), Qt::IntersectsItemShape))
            if (auto* clip = dynamic_cast<ClipItem*>(item); clip && clipItems.value(clip->clip()) == clip)
                visible << clip;
        const auto first = std::min_element(visible.cbegin(), visible.cend(), YXOrder());
        next = first == visible.cend() ? nullptr : *first;
    }
    if (!next)
        return;
    clearSelection();
    next->setSelected(true);
    view->ensureVisible(next->sceneBoundingRect(), 50, 50);
    markerUserChange(next->timing().timestamp + next->leftShift());
}
