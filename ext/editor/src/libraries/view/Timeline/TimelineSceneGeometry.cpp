// Time to screen: the view scales x by 1 / (ms per pixel); the scene
// rectangle follows the longest track and the zoom; the header strip, the
// delimiter line, the playhead and the invitation picture stay in place
// while the view scrolls; the clip items' parts sized in pixels follow a
// new zoom as they come into view.
#include "view/Timeline/TimelineScene.h"

#include "view/Timeline/ClipLinksSynchronizer.h"
#include "view/Timeline/ClipMoveController.h"
#include "view/Timeline/Items/ClipItem.h"
#include "view/Timeline/Items/LinkItem.h"
#include "view/Timeline/Items/MarkerItem.h"
#include "view/Timeline/Items/TapeIndicator.h"
#include "view/Timeline/Items/TrackHeaderItem.h"
#include "view/Timeline/TimelineGraphicsView.h"

#include <widgets/Sticky/StickyArea.h>
#include <widgets/Sticky/StickyMoveController.h>

#include <interface/Timeline/Object.h>

#include <QtWidgets/QGraphicsLineItem>
#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QScrollBar>

namespace {

bool fuzzyEqual(const QRectF& a, const QRectF& b) {
    return qFuzzyCompare(a.x() + 1, b.x() + 1) && qFuzzyCompare(a.y() + 1, b.y() + 1) &&
           qFuzzyCompare(a.width() + 1, b.width() + 1) && qFuzzyCompare(a.height() + 1, b.height() + 1);
}

}  // namespace

void TimelineScene::setScaleFactor(double msPerPixel) {
    scale = msPerPixel;
    rescale();
    centerOn(marker);
}

void TimelineScene::setLeftHeaderSpace(int pixels) {
    headerSpace = pixels;
    rescale();
}

void TimelineScene::setFreeSpace(int pixels) {
    freeSpace = pixels;
    rescale();
}

void TimelineScene::centerOn(QGraphicsItem* item) {
    QScrollBar* vertical = view->verticalScrollBar();
    const int kept = vertical->value();
    const Qt::ScrollBarPolicy policy = view->horizontalScrollBarPolicy();
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->centerOn(item);
    view->setHorizontalScrollBarPolicy(policy);
    vertical->setValue(kept);
}

void TimelineScene::rescale() {
    ++scaleGeneration;
    rescaleGeometry();
}

void TimelineScene::layOutShownItems() {
    const QRectF area = viewportArea();
    if (shownGeneration == scaleGeneration && shownArea == area)
        return;
    shownGeneration = scaleGeneration;
    shownArea = area;
    for (QGraphicsItem* shown : clipSpans.across(area.left(), area.right())) {
        auto* item = static_cast<ClipItem*>(shown);
        if (!item->isVisible() || item->laidOutAt(scaleGeneration))
            continue;
        const QRectF bounds = item->sceneBoundingRect();
        if (bounds.bottom() < area.top() || bounds.top() > area.bottom())
            continue;
        item->updateContent();
        markLaidOut(item);
    }
}

void TimelineScene::markLaidOut(ClipItem* item) {
    if (auto* line = dynamic_cast<LinkItem*>(linksSynchronizer->slaveIndicator(item).data()))
        line->fitToView();
    item->setLaidOutAt(scaleGeneration);
}

void TimelineScene::rescaleGeometry() {
    QScrollBar* vertical = view->verticalScrollBar();
    const int kept = vertical->value();
    view->setTransform(QTransform::fromScale(1.0 / scale, 1.0));
    vertical->setValue(kept);

    const QTransform inverse = view->transform().inverted();
    const int left = qRound(inverse.map(QPointF(headerSpace + view->sceneBeginPadding(), 0)).x());
    const int free = qRound(inverse.map(QPointF(freeSpace, 0)).x());
    const qint64 widest = duration();

    const QRectF current = contentRect();
    QRectF wanted = current;
    wanted.setX(-left);
    const qreal width = static_cast<qreal>(left + free + widest);
    wanted.setWidth(!editInProgress() || width > current.width() ? width : current.width());
    if (!fuzzyEqual(wanted, current))
        setContentRect(wanted);
    updateStaticContent();
    // Their handles keep their size in pixels.
    updateDecorations();
}

void TimelineScene::updateStaticContent() {
    updateTrackHeadersVisibility();
    alignTracks();

    QRectF content;
    for (const TrackEngine& engine : trackEngines)
        if (engine.header->isVisible())
            content |= engine.header->sceneBoundingRect();
    QRectF rect = contentRect();
    if (!editInProgress() || content.height() > rect.height()) {
        rect.setY(content.y());
        rect.setHeight(content.height());
        setContentRect(rect);
    }

    QRectF band = viewportArea() | contentRect();
    band = QRectF(band.x(), band.y() - 3 * band.height(), band.width(), 7 * band.height());
    marker->setY(band.top());
    marker->setHeight(band.height() - 5);
    marker->fitToView();

    headerBackdrop->setPos(viewportArea().x(), band.top());
    headerBackdrop->setRect(0, 0, headerSpace, band.height());
    headerBackdrop->setBrush(QBrush(view->sceneBackground(), Qt::SolidPattern));
    delimiterLine->setPos(visibleClipsArea().x(), band.top());
    delimiterLine->setLine(0, 0, 0, band.height());
    delimiterLine->setPen(QPen(view->vDelimiterLineColor()));
    updateInvitationItem();
    layOutShownItems();
}

void TimelineScene::updateTrackHeadersVisibility() {
    const bool dragging = moveController_->dragInProgress();
    const Timeline::Object* followed = timeline();
    const StickyArea* main = trackInfo(TrackTypes::MainVideo).tape;
    const bool mainVideo = followed && main && main->begin() != main->end();
    for (auto it = trackEngines.cbegin(); it != trackEngines.cend(); ++it) {
        bool shown = false;
        switch (it.key()) {
        case TrackTypes::MainVideo:
        case TrackTypes::MainAudio:
            shown = true;
            break;
        case TrackTypes::LinkedAudio:
            break;
        default:
            if ((it.key() == TrackTypes::OverlayVideo || it.key() == TrackTypes::Titles) && mainVideo)
                shown = true;
            else if (it->tape->begin() != it->tape->end())
                shown = true;
            else
                shown = dragging && moveController_->targetPoint().area == it->tape;
        }
        it->header->setVisible(shown);
        it->indicator->setVisible(shown);
    }
}

void TimelineScene::updateInvitationItem() {
    const bool shown = clipItems.isEmpty();
    invitation->setVisible(shown);
    if (!shown)
        return;
    invitation->setPixmap(view->invitationPixmap());
    invitation->setScale(view->iconScaleFactor());
    const QRectF clipsView = visibleClipsArea();
    QPointF anchor(clipsView.left(), clipsView.top());
    if (const TrackHeaderItem* main = trackInfo(TrackTypes::MainVideo).header) {
        const QRectF header = main->sceneBoundingRect();
        anchor.setY(header.y() + header.height() / 2);
    }
    const QPoint p = view->mapFromScene(anchor);
    const int lift = static_cast<int>(-0.5 * invitation->sceneBoundingRect().height());
    invitation->setPos(view->mapToScene(QPoint(p.x() + view->invitationIndent(), p.y() + lift)));
}

void TimelineScene::alignTracks() {
    const qreal left = viewportArea().x();
    const qreal fullWidth = (viewportArea() | contentRect()).width();
    const auto place = [&](TrackTypes::TrackType track, qreal& y, bool upwards) {
        const auto found = trackEngines.constFind(track);
        if (found == trackEngines.cend())
            return;
        const TrackEngine& engine = *found;
        const bool growsUp = engine.tape->verticalDirection() == StickyArea::Upwards;
        if (!engine.header->isVisible()) {
            engine.tape->setOrigin(QPointF(0, y));
            return;
        }
        const qreal height = engine.header->boundingRect().height();
        if (upwards)
            y -= height;
        engine.header->setPos(left, y);
        engine.header->resize(QSizeF(headerSpace, height));
        engine.tape->setOrigin(QPointF(0, growsUp ? y + engine.tape->height() : y));
        const QRectF header = engine.header->sceneBoundingRect();
        engine.indicator->setPos(0, upwards ? header.bottom() : header.top());
        engine.indicator->reach(fullWidth);
        if (!upwards)
            y += height;
    };
    qreal y = 0;
    for (TrackTypes::TrackType track : {TrackTypes::OverlayVideo, TrackTypes::Titles})
        place(track, y, true);
    y = 0;
    for (TrackTypes::TrackType track :
         {TrackTypes::MainVideo, TrackTypes::LinkedAudio, TrackTypes::SecondAudio, TrackTypes::MainAudio})
        place(track, y, false);
}

qint64 TimelineScene::duration() const {
    qreal widest = 0;
    for (const TrackEngine& engine : trackEngines)
        widest = std::max(widest, tapeWidth(engine.tape));
    return static_cast<qint64>(widest);
}

qreal TimelineScene::tapeWidth(const StickyArea* tape) const {
    // An edit moves items that it has taken out of the tapes.
    if (editInProgress())
        return tape->width();
    const auto known = knownWidths.constFind(tape);
    if (known != knownWidths.cend() && known->first == tape->changes())
        return known->second;
    const qreal width = tape->width();
    knownWidths.insert(tape, {tape->changes(), width});
    return width;
}

void TimelineScene::indexClipItem(ClipItem* item) {
    if (item->scene() != this)
        return;
    const QRectF bounds = item->sceneBoundingRect();
    clipSpans.place(item, bounds.left(), bounds.right());
}

void TimelineScene::noteClipItemMoved(ClipItem* item) {
    indexClipItem(item);
    movedClips.insert(item->clip());
    if (StickyArea* tape = linksSynchronizer->findArea(item))
        tape->noteItemChanged(item);
}

QRectF TimelineScene::viewportArea() const {
    return view->mapToScene(view->viewport()->geometry()).boundingRect();
}

QRectF TimelineScene::visibleClipsArea() const {
    QRect geometry = view->viewport()->geometry();
    geometry.setLeft(geometry.left() + headerSpace);
    return view->mapToScene(geometry).boundingRect();
}

bool TimelineScene::inSight(const QGraphicsItem* item) const {
    const QRectF area = item->sceneBoundingRect();
    for (const QGraphicsView* shown : views())
        if (shown->mapToScene(shown->viewport()->rect()).boundingRect().intersects(area))
            return true;
    return false;
}

QRectF TimelineScene::visibleArea(const QGraphicsItem* item) const {
    return item->mapFromScene(visibleClipsArea()).boundingRect() & item->boundingRect();
}

QRectF TimelineScene::contentRect() const {
    return view->sceneRect();
}

void TimelineScene::setContentRect(const QRectF& rect) {
    view->setSceneRect(rect);
    if (sceneRect().contains(rect))
        return;
    const QRectF needed = rect | sceneRect();
    setSceneRect(needed.adjusted(-needed.width() / 2, -needed.height() / 2, needed.width() / 2, needed.height() / 2));
}

QRectF TimelineScene::clipsArea() const {
    QRectF area = contentRect();
    area.setLeft(std::max<qreal>(area.left(), 0));
    return area;
}
