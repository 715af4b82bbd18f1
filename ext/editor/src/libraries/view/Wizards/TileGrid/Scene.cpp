#include "view/Wizards/TileGrid/Scene.h"

#include "view/Wizards/TileGrid/MoveController.h"
#include "view/Wizards/TileGrid/View.h"

#include <settings/MimeUtils.h>
#include <util/ScopedFlagInvert.h>
#include <widgets/Sticky/StickyGrid.h>

#include <QtCore/QHash>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QBrush>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>
#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsSceneDragDropEvent>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QScrollBar>

namespace TileGrid {

Scene::Scene(View* view)
    : QGraphicsScene(view),
      view_(view),
      style_(view),
      grid_(new StickyGrid(this)),
      moveController_(new MoveController(view, this)),
      invitation_(new QGraphicsPixmapItem),
      rubberBand_(new QGraphicsRectItem),
      dropPlaceholder_(new QGraphicsRectItem) {
    rubberBand_->setZValue(100);
    rubberBand_->setPen(Qt::NoPen);
    rubberBand_->hide();
    dropPlaceholder_->hide();
    connect(view, &View::sizeChanged, this, &Scene::arrange);
    connect(moveController_, &StickyMoveController::dragFinished, this, &Scene::onDragFinished);
    addItem(moveController_);
    addItem(invitation_);
    moveController_->connectStickyArea(grid_);
    addItem(rubberBand_);
    addItem(dropPlaceholder_);
}

Scene::~Scene() {
    moveController_->disconnectStickyArea(grid_);
    for (QGraphicsItem* tile : tiles())
        moveController_->disconnectItem(tile);
}

void Scene::addFiles(const QStringList& paths, int position) {
    for (const QString& path : paths) {
        publishFile(path, position);
        if (position >= 0)
            ++position;
    }
}

bool Scene::hasSelection() const {
    return !selectedItems().isEmpty();
}

QList<QGraphicsItem*> Scene::tiles() const {
    QList<QGraphicsItem*> shown;
    for (QGraphicsItem* item : *static_cast<const StickyArea*>(grid_))
        if (item != dropPlaceholder_)
            shown.append(item);
    return shown;
}

QRectF Scene::viewportRect() const {
    return QRectF(0, 0, view_->viewport()->width(), view_->viewport()->height());
}

void Scene::applyAutoScroll(const QPointF& p, int margin) {
    const QRectF visible = view_->mapToScene(view_->viewport()->rect()).boundingRect();
    if (QRectF(visible.x(), visible.y() + margin, visible.width(), visible.height() - 2 * margin).contains(p))
        return;
    qreal y = p.y();
    if (y <= visible.y() + margin)
        y = visible.y() - style_->autoscrollSpeed();
    else if (y >= visible.y() + visible.height() - margin)
        y = visible.y() + visible.height() + style_->autoscrollSpeed();
    view_->ensureVisible(QRectF(p.x(), y - margin, 0, 2 * margin), 0, 0);
}

void Scene::updateInvitationItem() {
    const bool empty = tiles().isEmpty();
    invitation_->setVisible(empty);
    if (!empty)
        return;
    invitation_->setPixmap(style_->invitationPixmap());
    const QRectF viewport = viewportRect();
    invitation_->setPos(viewport.center() - invitation_->boundingRect().center());
}

void Scene::selectAll() {
    for (QGraphicsItem* tile : tiles())
        tile->setSelected(true);
}

void Scene::arrange() {
    const int origin = style_->gridOrigin();
    const int spacing = style_->gridSpacing();
    grid_->setOrigin(QPointF(origin, origin));
    grid_->setSpacing(QPointF(spacing, spacing));
    grid_->setWidth(view_->viewport()->width() - 2 * origin);
    grid_->updateLayout(nullptr);
    updateSceneRect();
    updateInvitationItem();
}

void Scene::updateSceneRect() {
    const int s = style_->gridSpacing();
    const QSizeF covered = grid_->size();
    QRectF rect = viewportRect() | QRectF(s, s, covered.width() + s, covered.height() + s);
    if (view_->verticalScrollBar()->isVisible())
        rect.setWidth(rect.width() - 10);
    if (view_->horizontalScrollBar()->isVisible())
        rect.setHeight(rect.height() - 10);
    setSceneRect(rect);
}

void Scene::insertTile(QGraphicsObject* tile) {
    addItem(tile);
    prepareTile(tile);
    grid_->insertItem(grid_->findStickyPoint(tile->scenePos(), tile), tile, false);
    moveController_->connectItem(tile);
    arrange();
}

void Scene::removeTile(QGraphicsObject* tile) {
    moveController_->disconnectItem(tile);
    grid_->removeItem(tile);
    removeItem(tile);
    delete tile;
    arrange();
}

void Scene::sortTiles(const QList<QGraphicsItem*>& order) {
    QHash<const QGraphicsItem*, int> rank;
    rank.reserve(order.size());
    for (int i = 0; i < order.size(); ++i)
        rank.insert(order.at(i), i);
    grid_->sortItems([&rank](QGraphicsItem* a, QGraphicsItem* b) { return rank.value(a, -1) < rank.value(b, -1); });
}

void Scene::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    rubberBand_->hide();
    rubberBand_->setRect(QRectF());
    QGraphicsScene::mousePressEvent(event);
    if (hasContent() && event->button() == Qt::LeftButton && !event->isAccepted()) {
        rubberBand_->setBrush(QBrush(style_->rectangleSelectionAreaColor(), Qt::SolidPattern));
        rubberBand_->setRect(QRectF());
        rubberBand_->show();
    }
}

void Scene::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (moving_)
        return;
    Korvel::Util::ScopedFlagInvert guard(moving_);
    QGraphicsScene::mouseMoveEvent(event);
    if (rubberBand_->isVisible()) {
        const QRectF band = QRectF(event->buttonDownScenePos(Qt::LeftButton), event->scenePos()).normalized();
        QPainterPath area;
        area.addRect(band);
        setSelectionArea(area, Qt::ReplaceSelection, Qt::IntersectsItemShape);
        rubberBand_->setRect(band);
    }
    const bool dragging = moveController_->dragInProgress();
    if (rubberBand_->isVisible() || dragging)
        applyAutoScroll(event->scenePos(), dragging ? style_->autoscrollDropMargin() : style_->autoscrollMargin());
}

void Scene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        return;
    rubberBand_->hide();
    rubberBand_->setRect(QRectF());
    QGraphicsScene::mouseReleaseEvent(event);
}

bool Scene::accepts(QGraphicsSceneDragDropEvent* event) const {
    event->ignore();
    if (!MimeUtils::isMimeDataContainsSupportedFile(event->mimeData(), patterns_, true))
        return false;
    event->acceptProposedAction();
    event->accept();
    return true;
}

void Scene::dragEnterEvent(QGraphicsSceneDragDropEvent* event) {
    if (!accepts(event) || grid_->contains(dropPlaceholder_))
        return;
    const QSize size = style_->tileSize();
    dropPlaceholder_->setBrush(QBrush(style_->placeholderColor(), Qt::SolidPattern));
    dropPlaceholder_->setPen(Qt::NoPen);
    dropPlaceholder_->setRect(0, 0, size.width(), size.height());
    dropPlaceholder_->show();
    grid_->insertItem(grid_->findStickyPoint(event->scenePos(), dropPlaceholder_), dropPlaceholder_, true);
    grid_->updateLayout(nullptr);
    if (arrangesOnFileDrag())
        arrange();
}

void Scene::dragMoveEvent(QGraphicsSceneDragDropEvent* event) {
    if (!accepts(event))
        return;
    if (grid_->contains(dropPlaceholder_))
        grid_->moveItem(grid_->findStickyPoint(event->scenePos(), dropPlaceholder_), dropPlaceholder_);
    grid_->updateLayout(nullptr);
    applyAutoScroll(event->scenePos(), style_->autoscrollDropMargin());
}

void Scene::takeDropPlaceholder() {
    if (grid_->contains(dropPlaceholder_))
        grid_->removeItem(dropPlaceholder_);
    grid_->updateLayout(nullptr);
    dropPlaceholder_->hide();
    if (arrangesOnFileDrag())
        arrange();
}

void Scene::dragLeaveEvent(QGraphicsSceneDragDropEvent*) {
    takeDropPlaceholder();
}

void Scene::dropEvent(QGraphicsSceneDragDropEvent* event) {
    if (!accepts(event))
        return;
    const int index = grid_->findStickyPoint(event->scenePos(), dropPlaceholder_).index;
    takeDropPlaceholder();
    addFiles(MimeUtils::extractFiles(event->mimeData(), patterns_), index);
    filesDropped();
}

}  // namespace TileGrid
