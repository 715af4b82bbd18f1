#pragma once

#include "view/Timeline/TimelineScene.h"

#include <stagetools/Items/CenterAlignmentItem.h>

#include <QtCore/QSharedPointer>
#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsPathItem>

#include <boost/optional.hpp>

#include <cstddef>
#include <memory>
#include <vector>

class QGraphicsPixmapItem;
namespace Korvel::Util::QtRAII {
class CursorGuard;
}

// The handle of one envelope key: a pixmap centred on the key's point, the
// active pixmap while the key is open in its editor.
class TimelineScene::HandleItem : public CenterAlignmentItem {
public:
    HandleItem(QGraphicsPixmapItem* child, QGraphicsItem* parent);
    ~HandleItem() override;

    void setNormalPixmap(const QPixmap& pixmap);
    void setActivePixmap(const QPixmap& pixmap);
    void setActive(bool active);
    bool isActive() const { return active; }
    // The cursor of a handle that can be dragged; none on a muted clip.
    void setDragCursor(Qt::CursorShape shape, bool muted);
    QGraphicsPixmapItem* pixmapItem() const { return child; }

private:
    void showPixmap();

    QGraphicsPixmapItem* child;
    QPixmap normal;
    QPixmap activePixmap;
    bool active = false;
};

// The line of an envelope: drawn and hit only within its clip rectangle.
class TimelineScene::EnvelopeItem : public QGraphicsPathItem {
public:
    EnvelopeItem();
    ~EnvelopeItem() override;

    void setClipRect(const QRectF& rect);
    QRectF clipRect() const { return clip; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QRectF clip;
};

// Hides the item and deletes it once the event loop runs again when it is
// in a scene (it may be receiving the event in progress), at once otherwise.
void itemDefferedDeleter(QGraphicsItem* item);
// Deletes at once the items whose deletion waits for the event loop, for a
// scene that is going away.
void deleteDefferedItems(QGraphicsScene* scene);

// The index of the handle that is the item or the item's top-level item;
// -1 for none.
int handleIndexOf(const std::vector<QSharedPointer<TimelineScene::HandleItem>>& handles, const QGraphicsItem* item);

// The editable overlay of one keyframe envelope of the edited clip: a handle
// per key of a working copy and the envelope's line, with the mouse edits
// (one change of the model clip per drag, at the release) and the point
// commands of the context menu. The subclasses map keys to the scene, draw
// and give the drag rules. T is the envelope type.
template <class T>
class TimelineScene::EnvelopeDecoration : public QGraphicsItem,
                                          public TimelineScene::BaseItem<TimelineScene::EnvelopeDecoration<T>> {
public:
    using Value = typename T::ValueType;
    using Key = typename T::Key;
    using Handles = std::vector<QSharedPointer<HandleItem>>;

    EnvelopeDecoration();
    ~EnvelopeDecoration() override;

    // Shows the item's envelope, or none; a running edit is aborted first.
    void enableEnvelope(ClipItem* item);
    bool editInProgress() const;
    // Drops a running drag: nothing is committed.
    void abortEdit();
    ClipItem* targetItem() { return target_; }
    ClipItem* target() const { return target_; }

    // The point commands; each does nothing without a target, and those
    // that take an item nothing for an item that is no handle.
    virtual void addPoint(const QPointF& scenePos);
    void removePoint(const QGraphicsItem* item);
    void editPoint(const QGraphicsItem* item);
    void resetPoint(const QGraphicsItem* item);
    virtual void clearPoints();
    void copyPoint(const QGraphicsItem* item);
    void pastePoint(const QPointF& scenePos);
    bool canPaste() const;

    bool isPoint(const QGraphicsItem* item) const;
    bool isEnvelope(const QGraphicsItem* item) const;
    bool isEmpty() const;
    bool isModified() const;
    // The smallest step distance between two keys: 10 ms of the source.
    double clipMinimalGap() const;
    bool isInitialized() const;
    void init();
    void deinit();
    HandleItem* createHandle() const;

    // Rebuilds the handles and the line from the working copy.
    virtual void updateDecoration() = 0;

    const Handles& handles() const { return handles_; }
    EnvelopeItem* envelopePath() const { return envelopePath_.get(); }
    QGraphicsItem* currentHandle() const { return currentHandle_; }
    int currentHandleIndex() const { return currentHandleIndex_; }
    const T& currentEnvelope() const { return currentEnvelope_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    virtual qint64 editTimestamp(const QPointF& pos) const;
    virtual void editStart(const QGraphicsItem* item, const QPointF& pos) = 0;
    virtual void editProcess(const QPointF& pressPos, const QPointF& pos) = 0;
    virtual void editFinish(const QPointF& pos) = 0;
    virtual T clipEnvelope() const = 0;
    virtual const T* clipEnvelopePointer() const = 0;
    virtual const T* clipEnvelopePointerOverrided() const = 0;
    // The commit: a change of the model clip with this envelope (null:
    // none), which passes into the change.
    virtual void setClipEnvelope(T* envelope) = 0;
    virtual void overrideClipEnvelope(const T* envelope) = 0;
    virtual Value mapValueFromScenePoint(const QPointF& pos) const = 0;
    virtual double mapStepFromScenePoint(const QPointF& pos) const = 0;
    virtual QPointF mapScenePointFromKeyValue(const Key& key) const = 0;
    virtual void showToolTipAt(const QPointF& pos) const = 0;
    virtual bool pointAvailable(std::size_t index) const = 0;
    virtual void editPointByIndex(std::size_t index) = 0;

    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

    // The shared steps of the subclasses' edits.
    // Edit start on a handle: takes its index and the handle; false for an
    // item that is no handle.
    bool startHandleEdit(const QGraphicsItem* item);
    // Marks the target as edited (data key 1) once an edit started.
    void markEditing(bool editing);
    // One drag step: tells the scene of the first move, runs `rule` on the
    // working copy, shows the working copy, runs `afterRedraw`, then moves
    // the playhead to the edited time.
    template <class Rule, class AfterRedraw>
    void processEdit(const QPointF& pos, Rule rule, AfterRedraw afterRedraw);
    // The end of a drag: `resetMode` resets the subclass's edit mode; one
    // commit when the pointer moved and the edit was not aborted.
    template <class ResetMode>
    void finishEdit(const QPointF& pos, ResetMode resetMode);

    // The drawing frame: reloads the working copy unless a drag runs and
    // runs `prepare` on it; makes the handles match the keys; false when
    // there is no target (everything hidden then).
    template <class Prepare>
    bool layoutHandles(Prepare prepare);
    // Gives the line its path (joined with its reverse) and look.
    void finishPath(QPainterPath path);

    TimelineScene* timelineScene() const;
    // Steps and scene x by the target's timing; step 0 for a clip without
    // source duration.
    double stepOfSceneX(double x) const;
    double sceneXOfStep(double step) const;
    // Sends a change of the target's model clip with the field set to the
    // envelope, which passes into the change.
    void changeClipEnvelope(const T* Timeline::Clip::*field, T* envelope);

    Handles handles_;
    std::unique_ptr<EnvelopeItem> envelopePath_;
    QGraphicsItem* currentHandle_ = nullptr;
    int currentHandleIndex_ = -1;
    bool eventGuard_ = false;
    std::unique_ptr<Korvel::Util::QtRAII::CursorGuard> cursorGuard_;
    ClipItem* target_ = nullptr;
    T currentEnvelope_;
    bool abort_ = false;
    boost::optional<Value> copiedValue_;

private:
    // Adds a key (step, value) to the envelope unless it would come closer
    // than the minimal gap to a neighbour: its index, none when refused.
    boost::optional<std::size_t> insertKey(T& envelope, double step, const Value& value) const;
    // Copies the working copy with its key at `index` changed by `edit`,
    // commits it; nothing for an index beyond it.
    template <class Edit>
    void commitEdited(const QGraphicsItem* item, Edit edit);
    // Ends the running drag as the release does, with nothing committed.
    void endAborted();
};
