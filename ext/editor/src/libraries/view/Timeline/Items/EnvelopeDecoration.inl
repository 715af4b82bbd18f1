#pragma once

// The members of the envelope decoration template, included by the
// subclasses that instantiate it.

#include "view/Timeline/Items/ClipItem.h"
#include "view/Timeline/Items/EnvelopeDecoration.h"
#include "view/Timeline/TimelineStyle.h"

#include <interface/Animation/Item.h>
#include <interface/Timeline/Clip.h>
#include <qtaids/CursorGuard.h>
#include <util/ScopedFlagInvert.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QPen>
#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <cmath>

template <class T>
TimelineScene::EnvelopeDecoration<T>::EnvelopeDecoration() {
    setFlag(ItemHasNoContents);
    hide();
}

template <class T>
TimelineScene::EnvelopeDecoration<T>::~EnvelopeDecoration() {
    for (const QSharedPointer<HandleItem>& handle : handles_)
        if (QGraphicsScene* holder = handle->scene())
            holder->removeItem(handle.data());
    handles_.clear();
    copiedValue_.reset();
    cursorGuard_.reset();
    envelopePath_.reset();
}

template <class T>
QRectF TimelineScene::EnvelopeDecoration<T>::boundingRect() const {
    return QRectF();
}

template <class T>
void TimelineScene::EnvelopeDecoration<T>::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

template <class T>
TimelineScene* TimelineScene::EnvelopeDecoration<T>::timelineScene() const {
    return qobject_cast<TimelineScene*>(scene());
}

template <class T>
double TimelineScene::EnvelopeDecoration<T>::stepOfSceneX(double x) const {
    const Timeline::ClipTiming timing = target_->timing();
    if (timing.sourceDuration == 0)
        return 0;
    return (x - static_cast<double>(timing.timestamp) + static_cast<double>(timing.sourcePosition)) /
           static_cast<double>(timing.sourceDuration);
}

template <class T>
double TimelineScene::EnvelopeDecoration<T>::sceneXOfStep(double step) const {
    const Timeline::ClipTiming timing = target_->timing();
    return static_cast<double>(timing.sourceDuration) * step + static_cast<double>(timing.timestamp) -
           static_cast<double>(timing.sourcePosition);
}

template <class T>
void TimelineScene::EnvelopeDecoration<T>::changeClipEnvelope(const T* Timeline::Clip::*field, T* envelope) {
    std::unique_ptr<T> passed(envelope);
    TimelineScene* owner = timelineScene();
    if (!owner || !target_ || !target_->clip())
        return;
    auto chain = owner->clipChange(target_->clip());
    (*chain).*field = passed.release();
}

template <class T>
void TimelineScene::EnvelopeDecoration<T>::enableEnvelope(ClipItem* item) {
    if (item == target_)
        return;
    if (target_) {
        if (editInProgress())
            abortEdit();
        target_->setEnvelopesVisible(true);
    }
    target_ = item;
    if (item)
        item->setEnvelopesVisible(item->isMuted());
    updateDecoration();
}

template <class T>
bool TimelineScene::EnvelopeDecoration<T>::editInProgress() const {
    return target_ && currentHandle_;
}

template <class T>
void TimelineScene::EnvelopeDecoration<T>::abortEdit() {
    if (!editInProgress() || !scene())
        return;
    Korvel::Util::ScopedFlagInvert aborting(abort_);
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    scene()->sendEvent(currentHandle_, &release);
    // A target muted by the change that aborts lets the release pass the
    // filter: the edit ends here then.
    if (editInProgress())
        endAborted();
}

template <class T>
void TimelineScene::EnvelopeDecoration<T>::endAborted() {
    cursorGuard_.reset();
    editFinish(QPointF());
}

template <class T>
boost::optional<std::size_t> TimelineScene::EnvelopeDecoration<T>::insertKey(T& envelope, double step,
                                                                              const Value& value) const {
    const double gap = clipMinimalGap();
    const typename T::Interval around = envelope.intervalOf(step);
    if (around.first && step < around.first->step + gap)
        return boost::none;
    if (around.second && step > around.second->step - gap)
        return boost::none;
    Key key;
    key.step = step;
    key.value = value;
    envelope.addKeyValue(key);
    return envelope.indexIntervalOf(step).first;
}

template <class T>
void TimelineScene::EnvelopeDecoration<T>::addPoint(const QPointF& scenePos) {
    if (!target_)
        return;
    const double step = mapStepFromScenePoint(scenePos);
    T copy = currentEnvelope_;
    const boost::optional<std::size_t> index = insertKey(copy, step, copy.valueAt(step));
    if (!index)
        return;
    setClipEnvelope(new T(copy));
    editPointByIndex(*index);
}

template <class T>
template <class Edit>
void TimelineScene::EnvelopeDecoration<T>::commitEdited(const QGraphicsItem* item, Edit edit) {
    const int index = handleIndexOf(handles_, item);
    if (!target_ || index < 0 || static_cast<std::size_t>(index) >= currentEnvelope_.keyValues().size())
        return;
    // The handles show the working copy: its keys are the ones the user means.
    T copy = currentEnvelope_;
    edit(copy, static_cast<std::size_t>(index));
    if (copy.keyValues().empty())
        clearPoints();
    else
        setClipEnvelope(new T(copy));
}

template <class T>
void TimelineScene::EnvelopeDecoration<T>::removePoint(const QGraphicsItem* item) {
    commitEdited(item, [](T& copy, std::size_t index) { copy.removeKeyValue(index); });
}

template <class T>
void TimelineScene::EnvelopeDecoration<T>::editPoint(const QGraphicsItem* item) {
    const int index = handleIndexOf(handles_, item);
    if (target_ && index >= 0)
        editPointByIndex(static_cast<std::size_t>(index));
}

template <class T>
void TimelineScene::EnvelopeDecoration<T>::resetPoint(const QGraphicsItem* item) {
    commitEdited(item, [](T& copy, std::size_t index) {
        Key key = copy.removeKeyValue(index);
        key.value = copy.valueAt(key.step);
        copy.addKeyValue(key);
    });
}

template <class T>
void TimelineScene::EnvelopeDecoration<T>::clearPoints() {
    if (target_)
        setClipEnvelope(nullptr);
}

template <class T>
void TimelineScene::EnvelopeDecoration<T>::copyPoint(const QGraphicsItem* item) {
    const int index = handleIndexOf(handles_, item);
    if (target_ && index >= 0 && static_cast<std::size_t>(index) < currentEnvelope_.keyValues().size())
        copiedValue_ = currentEnvelope_.keyValues()[static_cast<std::size_t>(index)].value;
}

template <class T>
void TimelineScene::EnvelopeDecoration<T>::pastePoint(const QPointF& scenePos) {
    if (!canPaste() || currentEnvelope_.keyValues().empty())
        return;
    const double step = mapStepFromScenePoint(scenePos);
    T copy = currentEnvelope_;
    const boost::optional<std::size_t> added = insertKey(copy, step, *copiedValue_);
    if (added) {
        setClipEnvelope(new T(copy));
        editPointByIndex(*added);
        return;
    }
    // No room for a key: the key within the minimal gap of the position,
    // the nearer of two, takes the value.
    const double gap = clipMinimalGap();
    const typename T::IndexInterval around = copy.indexIntervalOf(step);
    const std::size_t none = copy.keyValues().size();
    std::size_t near = none;
    double distance = gap;
    for (const boost::optional<std::size_t>& index : {around.first, around.second}) {
        if (!index)
            continue;
        const double away = std::abs(copy.keyValues()[*index].step - step);
        if (away <= distance) {
            near = *index;
            distance = away;
        }
    }
    if (near == none)
        return;
    Key key = copy.keyValues()[near];
    key.value = *copiedValue_;
    copy.replaceKeyValue(near, key);
    setClipEnvelope(new T(copy));
}

template <class T>
bool TimelineScene::EnvelopeDecoration<T>::canPaste() const {
    return target_ && copiedValue_;
}

template <class T>
bool TimelineScene::EnvelopeDecoration<T>::isPoint(const QGraphicsItem* item) const {
    const int index = handleIndexOf(handles_, item);
    return index >= 0 && pointAvailable(static_cast<std::size_t>(index));
}

template <class T>
bool TimelineScene::EnvelopeDecoration<T>::isEnvelope(const QGraphicsItem* item) const {
    return item && item == envelopePath_.get();
}

template <class T>
bool TimelineScene::EnvelopeDecoration<T>::isEmpty() const {
    return handles_.size() < 3;
}

template <class T>
bool TimelineScene::EnvelopeDecoration<T>::isModified() const {
    return !clipEnvelope().keyValues().empty();
}

template <class T>
double TimelineScene::EnvelopeDecoration<T>::clipMinimalGap() const {
    if (!target_ || !target_->clip())
        return 0;
    const double least = static_cast<double>(Timeline::Clip::MIN_DURATION);
    if (target_->clip()->sourceDuration > 0)
        return least / static_cast<double>(target_->clip()->sourceDuration);
    const Timeline::ClipTiming timing = target_->timing();
    if (timing.sourceDuration > 0)
        return least / static_cast<double>(timing.sourceDuration);
    if (timing.duration > 0)
        return least / static_cast<double>(timing.duration);
    return 0;
}

template <class T>
bool TimelineScene::EnvelopeDecoration<T>::isInitialized() const {
    return scene() && envelopePath_;
}

template <class T>
void TimelineScene::EnvelopeDecoration<T>::init() {
    envelopePath_ = std::make_unique<EnvelopeItem>();
    scene()->addItem(envelopePath_.get());
    envelopePath_->installSceneEventFilter(this);
}

template <class T>
void TimelineScene::EnvelopeDecoration<T>::deinit() {
    if (!envelopePath_)
        return;
    envelopePath_->removeSceneEventFilter(this);
    if (QGraphicsScene* holder = envelopePath_->scene())
        holder->removeItem(envelopePath_.get());
    envelopePath_.reset();
}

template <class T>
TimelineScene::HandleItem* TimelineScene::EnvelopeDecoration<T>::createHandle() const {
    auto* pixmap = new QGraphicsPixmapItem;
    pixmap->setTransformationMode(Qt::SmoothTransformation);
    pixmap->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    auto* handle = new HandleItem(pixmap, nullptr);
    handle->setAcceptHoverEvents(true);
    handle->setFlag(ItemIsSelectable, false);
    handle->setFlag(ItemIgnoresTransformations, true);
    return handle;
}

template <class T>
qint64 TimelineScene::EnvelopeDecoration<T>::editTimestamp(const QPointF& pos) const {
    if (currentHandle_) {
        const QRectF bounds = currentHandle_->sceneBoundingRect();
        return static_cast<qint64>(bounds.left() + bounds.width() * 0.5);
    }
    return static_cast<qint64>(pos.x());
}

template <class T>
bool TimelineScene::EnvelopeDecoration<T>::sceneEventFilter(QGraphicsItem* watched, QEvent* event) {
    if (eventGuard_ || !target_ || target_->isMuted())
        return false;
    Korvel::Util::ScopedFlagInvert guard(eventGuard_);
    // Only the mouse events below are read as such.
    const auto mouse = [event] { return static_cast<QGraphicsSceneMouseEvent*>(event); };
    switch (event->type()) {
    case QEvent::GraphicsSceneMouseMove:
        if (editInProgress())
            editProcess(mouse()->buttonDownScenePos(Qt::LeftButton), mouse()->scenePos());
        return false;
    case QEvent::GraphicsSceneMousePress:
        if (mouse()->button() != Qt::LeftButton)
            return false;
        editStart(watched, mouse()->scenePos());
        if (!editInProgress())
            return false;
        cursorGuard_.reset();
        QGuiApplication::setOverrideCursor(watched->topLevelItem()->cursor());
        cursorGuard_ = std::make_unique<Korvel::Util::QtRAII::CursorGuard>();
        return true;
    case QEvent::GraphicsSceneMouseRelease:
        if (editInProgress()) {
            cursorGuard_.reset();
            editFinish(mouse()->scenePos());
        }
        return false;
    case QEvent::GraphicsSceneMouseDoubleClick: {
        const int index = handleIndexOf(handles_, watched);
        if (index >= 0)
            editPointByIndex(static_cast<std::size_t>(index));
        return true;
    }
    default:
        return false;
    }
}

template <class T>
QVariant TimelineScene::EnvelopeDecoration<T>::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemSceneChange && scene() && envelopePath_)
        deinit();
    else if (change == ItemSceneHasChanged && scene())
        init();
    return QGraphicsItem::itemChange(change, value);
}

template <class T>
bool TimelineScene::EnvelopeDecoration<T>::startHandleEdit(const QGraphicsItem* item) {
    const int index = handleIndexOf(handles_, item);
    if (index < 0)
        return false;
    currentHandleIndex_ = index;
    currentHandle_ = handles_[static_cast<std::size_t>(index)].data();
    return true;
}

template <class T>
void TimelineScene::EnvelopeDecoration<T>::markEditing(bool editing) {
    target_->setData(1, editing);
}

template <class T>
template <class Rule, class AfterRedraw>
void TimelineScene::EnvelopeDecoration<T>::processEdit(const QPointF& pos, Rule rule, AfterRedraw afterRedraw) {
    TimelineScene* owner = timelineScene();
    if (clipEnvelopePointer() == clipEnvelopePointerOverrided() && owner)
        owner->onEditStarted();
    rule();
    overrideClipEnvelope(&currentEnvelope_);
    updateDecoration();
    afterRedraw();
    if (owner)
        owner->onEditProgress(editTimestamp(pos));
}

template <class T>
template <class ResetMode>
void TimelineScene::EnvelopeDecoration<T>::finishEdit(const QPointF& pos, ResetMode resetMode) {
    const qint64 timestamp = editTimestamp(pos);
    currentHandleIndex_ = -1;
    currentHandle_ = nullptr;
    resetMode();
    markEditing(false);
    if (clipEnvelopePointer() == clipEnvelopePointerOverrided())
        return;
    if (!abort_)
        setClipEnvelope(new T(currentEnvelope_));
    if (TimelineScene* owner = timelineScene())
        owner->onEditFinished(timestamp, false);
    overrideClipEnvelope(nullptr);
    currentEnvelope_ = clipEnvelope();
    updateDecoration();
}

template <class T>
template <class Prepare>
bool TimelineScene::EnvelopeDecoration<T>::layoutHandles(Prepare prepare) {
    if (!scene() || !envelopePath_)
        return false;
    if (!currentHandle_)
        currentEnvelope_ = clipEnvelope();
    prepare(currentEnvelope_);
    const auto& keys = currentEnvelope_.keyValues();
    if (handles_.size() != keys.size()) {
        handles_.clear();
        for (std::size_t index = 0; index < keys.size(); ++index) {
            HandleItem* handle = createHandle();
            scene()->addItem(handle);
            handle->installSceneEventFilter(this);
            handle->pixmapItem()->installSceneEventFilter(this);
            handles_.push_back(QSharedPointer<HandleItem>(handle, itemDefferedDeleter));
        }
    }
    envelopePath_->setVisible(target_ != nullptr);
    if (!target_) {
        for (const QSharedPointer<HandleItem>& handle : handles_)
            handle->hide();
        return false;
    }
    const QRectF rect = target_->sceneBoundingRect();
    const QRectF inside(rect.x() - 0.001, rect.y(), rect.width() + 0.002, rect.height());
    const bool muted = target_->isMuted();
    const QPixmap normal = target_->envelopeHandlePixmap();
    const QPixmap active = target_->envelopeActiveHandlePixmap();
    const TimelineStyle* style = timelineScene() ? timelineScene()->style() : nullptr;
    const qreal scale = style ? style->iconScaleFactor() : 1.0;
    const qreal z = target_->zValue() + 50;
    for (std::size_t index = 0; index < keys.size(); ++index) {
        HandleItem* handle = handles_[index].data();
        const QPointF point = mapScenePointFromKeyValue(keys[index]);
        handle->setNormalPixmap(normal);
        handle->setActivePixmap(active);
        handle->setScale(scale);
        handle->setPos(point);
        handle->setVisible(!muted && inside.contains(point));
        handle->setZValue(z);
        handle->setEnabled(!muted);
    }
    return true;
}

template <class T>
void TimelineScene::EnvelopeDecoration<T>::finishPath(QPainterPath path) {
    path.connectPath(path.toReversed());
    envelopePath_->setVisible(!target_->isMuted());
    envelopePath_->setPath(path);
    envelopePath_->setClipRect(target_->sceneBoundingRect());
    QPen pen(target_->envelopeActiveColor());
    const TimelineStyle* style = timelineScene() ? timelineScene()->style() : nullptr;
    pen.setWidth(style ? style->envelopeWidth() : 1);
    pen.setCosmetic(true);
    envelopePath_->setPen(pen);
    envelopePath_->setZValue(target_->zValue() + 45);
}
