#include "view/Timeline/Items/VolumeEnvelopeDecoration.h"

#include "view/Timeline/Items/EnvelopeDecoration.inl"
#include "view/Timeline/TimelineGraphicsView.h"

#include <QtWidgets/QToolTip>

#include <algorithm>

template class TimelineScene::EnvelopeDecoration<Envelope::Volume>;

namespace {

double clampUnit(double value) {
    return value > 1.0 ? 1.0 : value > 0.0 ? value : 0.0;
}

// Volume 1.0 at both ends of the source unless keys stand there.
void addBoundaryKeys(Envelope::Volume& envelope) {
    for (const double end : {0.0, 1.0}) {
        const boost::optional<std::size_t> left = envelope.indexIntervalOf(end).first;
        if (left && qFuzzyCompare(envelope.keyValues()[*left].step, end))
            continue;
        Envelope::Volume::Key key;
        key.step = end;
        key.value = 1.0;
        envelope.addKeyValue(key);
    }
}

Envelope::Volume::Key keyOf(double step, double volume) {
    Envelope::Volume::Key key;
    key.step = step;
    key.value = volume;
    return key;
}

}  // namespace

TimelineScene::VolumeEnvelopeDecoration::VolumeEnvelopeDecoration() = default;

TimelineScene::VolumeEnvelopeDecoration::~VolumeEnvelopeDecoration() = default;

QString TimelineScene::VolumeEnvelopeDecoration::percentText(double volume) {
    // Truncated, so that 99.9 % never reads 100 %; the epsilon keeps 0.57
    // (56.99999… once multiplied) at 57 %.
    return QStringLiteral("%1%").arg(static_cast<int>(volume * 100.0 + 1e-9));
}

void TimelineScene::VolumeEnvelopeDecoration::updateDecoration() {
    if (!layoutHandles(addBoundaryKeys))
        return;
    const bool muted = target_->isMuted();
    const auto& keys = currentEnvelope_.keyValues();
    QPainterPath path(mapScenePointFromKeyValue(keyOf(0.0, currentEnvelope_.valueAt(0.0))));
    for (std::size_t index = 0; index < keys.size(); ++index) {
        HandleItem* handle = handles_[index].data();
        handle->setDragCursor(Qt::SizeAllCursor, muted);
        const QString text = percentText(keys[index].value);
        if (handle->toolTip() != text)
            handle->setToolTip(text);
        path.lineTo(mapScenePointFromKeyValue(keys[index]));
    }
    path.lineTo(mapScenePointFromKeyValue(keyOf(1.0, currentEnvelope_.valueAt(1.0))));
    finishPath(path);
    if (muted)
        envelopePath_->unsetCursor();
    else
        envelopePath_->setCursor(Qt::SizeVerCursor);
}

qint64 TimelineScene::VolumeEnvelopeDecoration::editTimestamp(const QPointF& pos) const {
    if (segmentEdit)
        return static_cast<qint64>(pos.x());
    return EnvelopeDecoration::editTimestamp(pos);
}

void TimelineScene::VolumeEnvelopeDecoration::editStart(const QGraphicsItem* item, const QPointF& pos) {
    if (isEnvelope(item)) {
        const auto& keys = currentEnvelope_.keyValues();
        const boost::optional<std::size_t> left = currentEnvelope_.indexIntervalOf(mapStepFromScenePoint(pos)).first;
        if (!left)
            return;
        currentHandleIndex_ = static_cast<int>(*left);
        currentHandle_ = handles_[*left].data();
        segmentEdit = true;
        segmentStartValue = keys[*left].value;
        segmentEndValue = *left + 1 < keys.size() ? keys[*left + 1].value : keys[*left].value;
    } else if (!startHandleEdit(item)) {
        return;
    }
    showToolTipAt(pos);
    markEditing(true);
}

void TimelineScene::VolumeEnvelopeDecoration::editProcess(const QPointF& pressPos, const QPointF& pos) {
    processEdit(
        pos,
        [&] {
            const double volume = mapValueFromScenePoint(pos);
            const auto index = static_cast<std::size_t>(currentHandleIndex_);
            if (segmentEdit) {
                dragSegment(mapValueFromScenePoint(pressPos), volume);
            } else if (currentHandle_ == handles_.front().data() || currentHandle_ == handles_.back().data()) {
                currentEnvelope_.replaceKeyValue(index, keyOf(currentEnvelope_.keyValues()[index].step,
                                                              clampUnit(volume)));
            } else {
                dragInnerKey(pos, clampUnit(volume));
            }
        },
        [&] { showToolTipAt(pos); });
}

void TimelineScene::VolumeEnvelopeDecoration::dragSegment(double pressVolume, double volume) {
    const double a = segmentStartValue;
    const double b = segmentEndValue;
    double shift = volume - pressVolume;
    shift = std::min(shift, 1.0 - std::max(a, b));
    shift = std::max(shift, -std::min(a, b));
    const auto index = static_cast<std::size_t>(currentHandleIndex_);
    const auto& keys = currentEnvelope_.keyValues();
    currentEnvelope_.replaceKeyValue(index, keyOf(keys[index].step, a + shift));
    if (index + 1 < keys.size())
        currentEnvelope_.replaceKeyValue(index + 1, keyOf(keys[index + 1].step, b + shift));
}

void TimelineScene::VolumeEnvelopeDecoration::dragInnerKey(const QPointF& pos, double volume) {
    const double gap = clipMinimalGap();
    const QRectF rect = target_->sceneBoundingRect();
    double low = mapStepFromScenePoint(rect.topLeft());
    double high = mapStepFromScenePoint(rect.topRight());
    const auto index = static_cast<std::size_t>(currentHandleIndex_);
    const Envelope::Volume::Interval around = currentEnvelope_.envelopeIntervalOf(index);
    if (around.first)
        low = std::max(low, around.first->step + gap);
    if (around.second)
        high = std::min(high, around.second->step - gap);
    if (high < low)
        return;
    const double step = std::max(std::min(mapStepFromScenePoint(pos), high), low);
    currentEnvelope_.replaceKeyValue(index, keyOf(step, volume));
}

void TimelineScene::VolumeEnvelopeDecoration::editFinish(const QPointF& pos) {
    finishEdit(pos, [this] { segmentEdit = false; });
}

Envelope::Volume TimelineScene::VolumeEnvelopeDecoration::clipEnvelope() const {
    if (const Envelope::Volume* stored = clipEnvelopePointer())
        return *stored;
    Envelope::Volume empty;
    empty.defaultValue = 1.0;
    return empty;
}

const Envelope::Volume* TimelineScene::VolumeEnvelopeDecoration::clipEnvelopePointer() const {
    return target_ && target_->clip() ? target_->clip()->volumeEnvelope : nullptr;
}

const Envelope::Volume* TimelineScene::VolumeEnvelopeDecoration::clipEnvelopePointerOverrided() const {
    return target_ ? target_->volumeEnvelope() : nullptr;
}

void TimelineScene::VolumeEnvelopeDecoration::setClipEnvelope(Envelope::Volume* envelope) {
    changeClipEnvelope(&Timeline::Clip::volumeEnvelope, envelope);
}

void TimelineScene::VolumeEnvelopeDecoration::overrideClipEnvelope(const Envelope::Volume* envelope) {
    target_->overrideVolumeEnvelope(envelope);
}

QRectF TimelineScene::VolumeEnvelopeDecoration::valueBand() const {
    const QRectF painted = target_->paintedRect();
    const int half = target_->envelopeHandlePixmap().rect().height() / 2;
    return QRectF(painted.left(), painted.top() + half, painted.width(), painted.height() - 2 * half);
}

double TimelineScene::VolumeEnvelopeDecoration::mapValueFromScenePoint(const QPointF& pos) const {
    const QPointF at = target_->mapFromScene(pos);
    const QRectF band = valueBand();
    return (band.top() + band.height() - at.y()) / band.height();
}

double TimelineScene::VolumeEnvelopeDecoration::mapStepFromScenePoint(const QPointF& pos) const {
    return stepOfSceneX(pos.x());
}

QPointF TimelineScene::VolumeEnvelopeDecoration::mapScenePointFromKeyValue(const Key& key) const {
    const QRectF band = target_->mapRectToScene(valueBand());
    return QPointF(sceneXOfStep(key.step), band.top() + band.height() - band.height() * key.value);
}

void TimelineScene::VolumeEnvelopeDecoration::showToolTipAt(const QPointF& pos) const {
    TimelineScene* owner = timelineScene();
    QGraphicsView* view = owner ? owner->graphicsView() : nullptr;
    if (!view || !target_)
        return;
    const double step = clampUnit(mapStepFromScenePoint(pos));
    const double volume = currentEnvelope_.valueAt(step);
    const QPoint at = view->mapFromScene(mapScenePointFromKeyValue(keyOf(step, volume)));
    QToolTip::showText(view->viewport()->mapToGlobal(at), percentText(volume));
}

bool TimelineScene::VolumeEnvelopeDecoration::pointAvailable(std::size_t index) const {
    return index != 0 && index + 1 < currentEnvelope_.keyValues().size();
}

void TimelineScene::VolumeEnvelopeDecoration::editPointByIndex(std::size_t) {}
