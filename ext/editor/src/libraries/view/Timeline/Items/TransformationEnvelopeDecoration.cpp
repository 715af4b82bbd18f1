#include "view/Timeline/Items/TransformationEnvelopeDecoration.h"

#include "view/Timeline/Items/EnvelopeDecoration.inl"

#include <QtWidgets/QGraphicsPixmapItem>

#include <algorithm>
#include <typeinfo>
#include <vector>

template class TimelineScene::EnvelopeDecoration<Envelope::Transformation>;

namespace {

using EditRequest = Animation::KeyValueEditRequest<Envelope::Transformation>;
using ClearRequest = Animation::ClearRequest<Envelope::Transformation>;

}  // namespace

TimelineScene::TransformationEnvelopeDecoration::TransformationEnvelopeDecoration(Mode mode)
    : PubSub::Agent("TransformationEnvelopeDecoration"), mode(mode) {
    subscribeAll(typeid(Envelope::Transformation).name());
}

TimelineScene::TransformationEnvelopeDecoration::~TransformationEnvelopeDecoration() {
    arrows.clear();
}

QGraphicsItem* TimelineScene::TransformationEnvelopeDecoration::arrowOf(const HandleItem* handle) const {
    return arrows.value(const_cast<HandleItem*>(handle));
}

void TimelineScene::TransformationEnvelopeDecoration::updateDecoration() {
    const bool shown = layoutHandles([](Envelope::Transformation&) {});
    if (arrows.size() != static_cast<int>(handles_.size()) ||
        (!handles_.empty() && !arrows.contains(handles_.front().data())))
        arrows.clear();
    if (!shown)
        return;

    const QPixmap arrow = target_->envelopeActiveArrowPixmap();
    const QPointF arrowPos(-target_->envelopeHandlePixmap().rect().width() * 0.5 - arrow.rect().width(),
                           -arrow.rect().height() * 0.5);
    const bool muted = target_->isMuted();
    const auto& keys = currentEnvelope_.keyValues();
    QPainterPath path;
    if (!keys.empty())
        path.moveTo(mapScenePointFromKeyValue(keys.front()));
    for (std::size_t index = 0; index < keys.size(); ++index) {
        HandleItem* handle = handles_[index].data();
        QGraphicsItem*& mark = arrows[handle];
        if (!mark) {
            auto* made = new QGraphicsPixmapItem(handle);
            made->setTransformationMode(Qt::SmoothTransformation);
            made->setAcceptedMouseButtons(Qt::NoButton);
            mark = made;
        }
        auto* picture = static_cast<QGraphicsPixmapItem*>(mark);
        if (picture->pixmap().cacheKey() != arrow.cacheKey())
            picture->setPixmap(arrow);
        picture->setPos(arrowPos);
        handle->setDragCursor(Qt::SizeHorCursor, muted);

        const QPointF point = mapScenePointFromKeyValue(keys[index]);
        const bool changes = index > 0 && !(keys[index].value == keys[index - 1].value);
        picture->setVisible(changes);
        if (changes)
            path.lineTo(point);
        path.moveTo(point);
    }
    finishPath(path);
    if (!segmentEdit)
        envelopePath_->setCursor(Qt::OpenHandCursor);
}

void TimelineScene::TransformationEnvelopeDecoration::addPoint(const QPointF& scenePos) {
    if (!currentEnvelope_.keyValues().empty())
        EnvelopeDecoration::addPoint(scenePos);
}

void TimelineScene::TransformationEnvelopeDecoration::clearPoints() {
    const Envelope::Transformation* envelope = clipEnvelopePointerOverrided();
    if (target_ && envelope)
        PubSub::publish(ClearRequest(envelope));
}

void TimelineScene::TransformationEnvelopeDecoration::editStart(const QGraphicsItem* item, const QPointF& pos) {
    if (isEnvelope(item)) {
        const double step = mapStepFromScenePoint(pos);
        const boost::optional<std::size_t> left = currentEnvelope_.indexIntervalOf(step).first;
        // A segment runs from the key frame at or before the press to the next.
        if (!left || *left + 1 >= currentEnvelope_.keyValues().size())
            return;
        currentHandleIndex_ = static_cast<int>(*left);
        currentHandle_ = handles_[*left].data();
        envelopePath_->setCursor(Qt::ClosedHandCursor);
        segmentEdit = true;
        dragOffset = step - currentEnvelope_.keyValues()[*left].step;
    } else if (!startHandleEdit(item)) {
        return;
    }
    markEditing(true);
}

void TimelineScene::TransformationEnvelopeDecoration::editProcess(const QPointF&, const QPointF& pos) {
    processEdit(
        pos, [&] { moveKeys(mapStepFromScenePoint(pos) - dragOffset); }, [] {});
}

void TimelineScene::TransformationEnvelopeDecoration::moveKeys(double wanted) {
    const auto index = static_cast<std::size_t>(currentHandleIndex_);
    const auto& keys = currentEnvelope_.keyValues();
    const double old = keys[index].step;
    const double gap = clipMinimalGap();
    const QRectF rect = target_->sceneBoundingRect();
    double low = mapStepFromScenePoint(rect.topLeft());
    double high = mapStepFromScenePoint(rect.topRight());
    const Envelope::Transformation::Interval around = currentEnvelope_.envelopeIntervalOf(index);
    if (around.first)
        low = std::max(low, around.first->step + gap);
    if (!segmentEdit) {
        if (around.second)
            high = std::min(high, around.second->step - gap);
    } else {
        // The segment keeps its length and stays before the key frame after it.
        const double length = keys[index + 1].step - old;
        high = (index + 2 < keys.size() ? keys[index + 2].step - gap : high) - length;
    }
    if (high < low)
        return;
    const double delta = std::max(std::min(wanted, high), low) - old;
    std::vector<Key> moved(keys.begin(), keys.end());
    moved[index].step += delta;
    if (segmentEdit)
        moved[index + 1].step += delta;
    Envelope::Transformation rebuilt;
    rebuilt.defaultValue = currentEnvelope_.defaultValue;
    for (const Key& key : moved)
        rebuilt.addKeyValue(key);
    currentEnvelope_ = rebuilt;
}

void TimelineScene::TransformationEnvelopeDecoration::editFinish(const QPointF& pos) {
    finishEdit(pos, [this] {
        segmentEdit = false;
        dragOffset = 0.0;
        envelopePath_->setCursor(Qt::OpenHandCursor);
    });
}

const Timeline::Clip* TimelineScene::TransformationEnvelopeDecoration::modelClip() const {
    return target_ ? target_->clip() : nullptr;
}

Envelope::Transformation TimelineScene::TransformationEnvelopeDecoration::clipEnvelope() const {
    if (const Envelope::Transformation* stored = clipEnvelopePointer())
        return *stored;
    return Envelope::Transformation();
}

const Envelope::Transformation* TimelineScene::TransformationEnvelopeDecoration::clipEnvelopePointer() const {
    const Timeline::Clip* clip = modelClip();
    if (!clip)
        return nullptr;
    return mode == CropEnvelope ? clip->cropEnvelope : clip->moveEnvelope;
}

const Envelope::Transformation* TimelineScene::TransformationEnvelopeDecoration::clipEnvelopePointerOverrided()
    const {
    if (!target_)
        return nullptr;
    return mode == CropEnvelope ? target_->cropEnvelope() : target_->moveEnvelope();
}

void TimelineScene::TransformationEnvelopeDecoration::setClipEnvelope(Envelope::Transformation* envelope) {
    changeClipEnvelope(mode == CropEnvelope ? &Timeline::Clip::cropEnvelope : &Timeline::Clip::moveEnvelope,
                       envelope);
}

void TimelineScene::TransformationEnvelopeDecoration::overrideClipEnvelope(const Envelope::Transformation* envelope) {
    if (mode == CropEnvelope)
        target_->overrideCropEnvelope(envelope);
    else
        target_->overrideMoveEnvelope(envelope);
}

Transformation::Object TimelineScene::TransformationEnvelopeDecoration::mapValueFromScenePoint(
    const QPointF& pos) const {
    return currentEnvelope_.valueAt(mapStepFromScenePoint(pos));
}

double TimelineScene::TransformationEnvelopeDecoration::mapStepFromScenePoint(const QPointF& pos) const {
    return stepOfSceneX(pos.x());
}

QPointF TimelineScene::TransformationEnvelopeDecoration::mapScenePointFromKeyValue(const Key& key) const {
    const QRectF painted = target_->mapRectToScene(target_->paintedRect());
    const double y = mode == CropEnvelope ? painted.top() + painted.height() - target_->cropEnvelopeMargin()
                                          : painted.top() + target_->moveEnvelopeMargin();
    return QPointF(sceneXOfStep(key.step), static_cast<int>(y));
}

void TimelineScene::TransformationEnvelopeDecoration::showToolTipAt(const QPointF&) const {}

bool TimelineScene::TransformationEnvelopeDecoration::pointAvailable(std::size_t) const {
    return true;
}

void TimelineScene::TransformationEnvelopeDecoration::editPointByIndex(std::size_t index) {
    const Envelope::Transformation* envelope = clipEnvelopePointerOverrided();
    if (!envelope || index >= envelope->keyValues().size())
        return;
    if (TimelineScene* owner = timelineScene()) {
        if (mode == CropEnvelope)
            emit owner->panAndZoomRequested();
        else
            emit owner->animationRequested();
    }
    PubSub::publish(EditRequest(envelope, index));
}

void TimelineScene::TransformationEnvelopeDecoration::notify(const EditRequest& request) {
    for (const QSharedPointer<HandleItem>& handle : handles_)
        handle->setActive(false);
    const Envelope::Transformation* shown = clipEnvelopePointer();
    if (shown && request.object == shown && request.index < handles_.size())
        handles_[request.index]->setActive(true);
}
