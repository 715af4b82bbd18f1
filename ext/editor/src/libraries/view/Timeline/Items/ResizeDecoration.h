#pragma once

#include "view/Timeline/Items/ClipItem.h"

#include <QtWidgets/QGraphicsItem>

#include <memory>

class QGraphicsPixmapItem;
namespace Korvel::Util::QtRAII {
class CursorGuard;
}

// The trim handles of the edited clip: two pixmaps on its edges whose
// drags trim the clip within its source and neighbours. The clip item shows
// each step; the scene follows the dragged edge with the playhead and
// writes the result into the model on release. The decoration itself is
// invisible: it filters the handles' scene events.
class TimelineScene::ResizeDecoration : public QGraphicsItem,
                                        public TimelineScene::BaseItem<TimelineScene::ResizeDecoration> {
public:
    explicit ResizeDecoration(StickyLinksSynchronizer* synchronizer);
    ~ResizeDecoration() override;

    // The clip item that gets the handles; null takes them away. Another
    // item than the current one ends a running trim without committing it.
    void enableResize(ClipItem* item);
    ClipItem* clipItem() const { return item; }
    bool resizeInProgress() const;
    // Ends a running trim as a release would, without committing it.
    void abortResize();
    void updateDecoration();
    // The time of the dragged edge as the clip shows it.
    qint64 resizeTimestamp() const;
    // The context that the clip item shows.
    ClipItem::ResizeContext clipContext() const;
    ClipItem::ResizeBorder border() const { return current.border; }

    void resizeStart(const QGraphicsItem* handle, qint64 x);
    void resizeProcess(qint64 x);
    void resizeFinish();
    void updateSpacing();

    QGraphicsPixmapItem* leftHandle() const { return left; }
    QGraphicsPixmapItem* rightHandle() const { return right; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    TimelineScene* timelineScene() const;
    // The edge time of a context: its start plus the spacer for the left
    // edge, its end less the spacer otherwise.
    static qint64 edgeTime(const ClipItem::ResizeContext& context, ClipItem::ResizeBorder border);

    StickyLinksSynchronizer* synchronizer;
    QGraphicsPixmapItem* left;
    QGraphicsPixmapItem* right;
    std::unique_ptr<Korvel::Util::QtRAII::CursorGuard> cursorGuard;
    bool filtering = false;
    qint64 anchorOffset = 0;
    ClipItem* item = nullptr;
    ClipItem::ResizeContext initial;
    ClipItem::ResizeContext current;
    bool spacing = false;
    bool aborting = false;
};
