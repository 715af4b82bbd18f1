#pragma once

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QGraphicsScene>

class QGraphicsObject;
class QGraphicsPixmapItem;
class QGraphicsRectItem;
class QMimeData;
class StickyGrid;

namespace TileGrid {

class MoveController;
class Style;
class View;

// The scene of a wizard's tile grid: its tiles flow left to right in a
// sticky grid as wide as the view, are dragged into a new order, selected
// with a rubber band that scrolls the view near its top and bottom edges,
// and files dropped from outside are published where the drop placeholder
// stood. An invitation picture shows while there are no tiles. The
// subclass keeps the tiles in step with its model and publishes the files,
// reorders, removals. GUI thread only.
class Scene : public QGraphicsScene {
    Q_OBJECT

public:
    // The view is the scene's parent and style.
    explicit Scene(View* view);
    ~Scene() override;

    // The "*." patterns of the files that a drop accepts.
    void setSupportedFileExtensions(const QSet<QString>& patterns) { patterns_ = patterns; }
    const QSet<QString>& supportedFileExtensions() const { return patterns_; }

    // Publishes one add request per path, in order, at `position` and on,
    // or every one at -1 (the end). The paths are not filtered.
    void addFiles(const QStringList& paths, int position);
    void retranslate() { updateInvitationItem(); }
    bool hasSelection() const;
    // The tiles in display order.
    QList<QGraphicsItem*> tiles() const;
    // (0, 0, viewport width, viewport height).
    QRectF viewportRect() const;
    // One scroll step when p lies in the band of height `margin` at the
    // top or bottom edge of the viewport.
    void applyAutoScroll(const QPointF& p, int margin);
    void updateInvitationItem();

    MoveController* moveController() const { return moveController_; }

public slots:
    void selectAll();
    virtual void removeSelected() = 0;
    void arrange();
    void updateSceneRect();

protected:
    const Style* gridStyle() const { return style_; }

    // Adds a tile to the scene and to the grid at the slot nearest to its
    // position, lets the move controller drag it and lays the grid out.
    void insertTile(QGraphicsObject* tile);
    // Takes a tile out of the move controller, the grid and the scene,
    // deletes it and lays the grid out.
    void removeTile(QGraphicsObject* tile);
    // Sorts the grid by the index of each tile in `order`; a tile missing
    // from it goes first.
    void sortTiles(const QList<QGraphicsItem*>& order);

    // Called for a new tile once it is in the scene, before it enters the grid.
    virtual void prepareTile(QGraphicsObject* tile) {}
    virtual void publishFile(const QString& path, int position) = 0;
    // Whether the model has anything that a rubber band could select.
    virtual bool hasContent() const = 0;
    // Whether a file drag entering or leaving lays out the whole scene.
    virtual bool arrangesOnFileDrag() const { return false; }
    // After the files of an accepted drop were published.
    virtual void filesDropped() {}

    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

protected slots:
    // The dragged tiles were dropped; the grid holds the new display order.
    virtual void onDragFinished(const QList<QGraphicsItem*>& items) = 0;

private:
    bool accepts(QGraphicsSceneDragDropEvent* event) const;
    void takeDropPlaceholder();

    View* view_;
    const Style* style_;
    StickyGrid* grid_;
    MoveController* moveController_;
    QGraphicsPixmapItem* invitation_;
    QGraphicsRectItem* rubberBand_;
    QGraphicsRectItem* dropPlaceholder_;
    QSet<QString> patterns_;
    // Set while a mouse move is handled.
    bool moving_ = false;
};

}  // namespace TileGrid
