#include "view/Timeline/Items/ClipItem.h"

#include "view/Timeline/Items/ClipLook.h"
#include "view/Timeline/Items/ItemLook.h"

#include <util/ScopedFlagInvert.h>
#include <widgets/Sticky/StickyLinksSynchronizer.h>
#include <widgets/Sticky/StickyMoveController.h>

#include <interface/Composition/Marker.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <QtGui/QCursor>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

quint64 clipItemsMade = 0;

}  // namespace

TimelineScene::ClipItem::ClipItem(StickyLinksSynchronizer* synchronizer, const Timeline::Clip* clip)
    : synchronizer_(synchronizer), clip_(clip), madeAfter_(clipItemsMade++) {
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsScenePositionChanges);
    setAcceptHoverEvents(true);
    setCursor(Qt::ArrowCursor);
}

TimelineScene::ClipItem::~ClipItem() {
    if (TimelineScene* owner = timelineScene()) {
        owner->selectedClipItems.remove(this);
        owner->clipSpans.remove(this);
    }
}

void TimelineScene::ClipItem::setTiming(const Timeline::ClipTiming& timing) {
    const Timeline::ClipTiming previous = stored;
    stored = timing;
    prepareGeometryChange();
    setX(static_cast<qreal>(timing.timestamp));
    rectangle = QRectF(0, rectangle.y(), static_cast<qreal>(timing.duration), height());
    if (TimelineScene* owner = timelineScene())
        owner->noteClipItemMoved(this);
    onTimingChanged(previous, stored);
    updateContent();
}

namespace {

// The start and duration an item shows, in whole milliseconds. A clip item
// stands in the scene itself, where its position is its scene position.
std::pair<long long, long long> shownSpan(const QGraphicsItem& item) {
    const qreal x = item.parentItem() ? item.scenePos().x() : item.pos().x();
    return {static_cast<long long>(x), static_cast<long long>(item.boundingRect().width())};
}

}  // namespace

Timeline::ClipTiming TimelineScene::ClipItem::timing() const {
    Timeline::ClipTiming shown = stored;
    std::tie(shown.timestamp, shown.duration) = shownSpan(*this);
    return shown;
}

bool TimelineScene::ClipItem::covers(long long time) const {
    const auto [start, duration] = shownSpan(*this);
    return start <= time && time <= start + duration;
}

TimelineScene::ClipItem::ResizeContext TimelineScene::ClipItem::currentContext() const {
    return ResizeContext{spacerBorder, spacerWidth, timing()};
}

TimelineScene::ClipItem::ResizeContext TimelineScene::ClipItem::prepareResize(const ResizeContext& context,
                                                                             ResizeBorder border,
                                                                             qint64 time) const {
    ResizeContext result = context;
    result.border = border;
    if (border == NoBorder)
        return result;
    Timeline::ClipTiming& timing = result.timing;
    const qint64 ts = context.timing.timestamp;
    const qint64 sp = context.timing.sourcePosition;
    const qint64 end = ts + context.timing.duration;
    // Shorter than the transition halves at both ends plus the minimum the
    // editing rules allow, a clip cannot become.
    const qint64 minimal = stored.transitionHalf + Timeline::Clip::MIN_DURATION + leftShift_;
    const bool unlimited = clip_ && clip_->unlimitedDuration;
    if (border == RightBorder) {
        const qint64 wanted = std::max(time - ts, minimal);
        // The source's end wins over the minimal length: a clip never runs
        // past what its source holds.
        timing.duration = unlimited ? wanted : std::min(wanted, stored.sourceDuration - sp);
    } else {
        qint64 start = std::min(end - minimal, time);
        if (!unlimited)
            start = std::max(start, ts - sp);
        timing.timestamp = start;
        timing.duration = end - start;
    }
    timing.sourcePosition = timing.timestamp - (ts - sp);
    return result;
}

void TimelineScene::ClipItem::applyResize(const ResizeContext& context) {
    {
        const Korvel::Util::ScopedFlagInvert applying(applyingResize);
        const qint64 shift = context.timing.sourcePosition - stored.sourcePosition;
        setTiming(context.timing);
        spacerBorder = context.border;
        spacerWidth = context.spacer;
        if (synchronizer_) {
            synchronizer_->updateLayout(this);
            const QSet<QGraphicsItem*> slaves = synchronizer_->slaves(this);
            for (QGraphicsItem* slave : slaves) {
                auto* audio = dynamic_cast<ClipItem*>(slave);
                if (audio && audio->stored.track == TrackTypes::LinkedAudio) {
                    ResizeContext same = context;
                    same.timing.track = TrackTypes::LinkedAudio;
                    audio->applyResize(same);
                }
            }
            const ResizeBorder border = context.border;
            synchronizer_->restoreSlaves(this, [border, shift](QGraphicsItem* slave, const QPointF& offset) {
                const auto* item = dynamic_cast<const ClipItem*>(slave);
                const bool linkedAudio = item && item->stored.track == TrackTypes::LinkedAudio;
                return border == RightBorder || linkedAudio ? offset : offset - QPointF(shift, 0);
            });
            // Linked items that would fall outside the trimmed clip are faded.
            const qreal lower = context.border == LeftBorder ? context.spacer : 0;
            const qreal upper = context.timing.duration - (context.border == LeftBorder ? 0 : context.spacer);
            const auto fade = [this](QGraphicsItem* item, qreal opacity) {
                item->setOpacity(opacity);
                if (const QSharedPointer<QGraphicsItem> indicator = synchronizer_->slaveIndicator(item))
                    indicator->setOpacity(opacity);
            };
            for (QGraphicsItem* slave : slaves) {
                const qreal x = synchronizer_->linkMap().value(slave).offset.x();
                const qreal opacity = x < lower || x > upper ? 0.5 : 1.0;
                fade(slave, opacity);
                for (QGraphicsItem* own : synchronizer_->slaves(slave))
                    fade(own, opacity);
            }
        }
    }
    updateContent();
}

void TimelineScene::ClipItem::finishResize() {
    spacerBorder = NoBorder;
}

void TimelineScene::ClipItem::setHighlight(int flags) {
    highlight_ = flags;
    update();
}

void TimelineScene::ClipItem::setEnvelopesVisible(bool visible) {
    envelopesVisible = visible;
    update();
}

void TimelineScene::ClipItem::overrideVolumeEnvelope(const Envelope::Volume* envelope) {
    volumeOverride = envelope;
    onVolumeEnvelopeChanged();
}

void TimelineScene::ClipItem::overrideCropEnvelope(const Envelope::Transformation* envelope) {
    cropOverride = envelope;
    onCropEnvelopeChanged();
}

void TimelineScene::ClipItem::overrideMoveEnvelope(const Envelope::Transformation* envelope) {
    moveOverride = envelope;
    onMoveEnvelopeChanged();
}

const Envelope::Volume* TimelineScene::ClipItem::volumeEnvelope() const {
    return volumeOverride ? volumeOverride : clip_ ? clip_->volumeEnvelope : nullptr;
}

const Envelope::Transformation* TimelineScene::ClipItem::cropEnvelope() const {
    return cropOverride ? cropOverride : clip_ ? clip_->cropEnvelope : nullptr;
}

const Envelope::Transformation* TimelineScene::ClipItem::moveEnvelope() const {
    return moveOverride ? moveOverride : clip_ ? clip_->moveEnvelope : nullptr;
}

bool TimelineScene::ClipItem::isMuted() const {
    if (!clip_)
        return false;
    if (!clip_->enabled)
        return true;
    return clip_->timeline && clip_->timeline->isDisabledByTrack(clip_);
}

QVariant TimelineScene::ClipItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Before the scene tells of the new selection: its followers ask for it.
    const bool selected = change == ItemSelectedChange ? value.toBool() : isSelected();
    if (change == ItemSceneChange || change == ItemSceneHasChanged || change == ItemSelectedChange)
        if (TimelineScene* owner = timelineScene()) {
            if (change != ItemSceneChange && selected)
                owner->selectedClipItems.insert(this);
            else
                owner->selectedClipItems.remove(this);
            // The scene it leaves, then the one it comes to.
            if (change == ItemSceneChange)
                owner->clipSpans.remove(this);
            else if (change == ItemSceneHasChanged)
                owner->indexClipItem(this);
        }
    if (change == ItemScenePositionHasChanged)
        if (TimelineScene* owner = timelineScene())
            owner->noteClipItemMoved(this);
    // The playhead's lighting looks only at shown items.
    if (change == ItemVisibleHasChanged && value.toBool())
        if (TimelineScene* owner = timelineScene())
            if (const Composition::Marker* playhead = owner->followedMarker())
                owner->lightClip(this, playhead->position);
    if (change == ItemScenePositionHasChanged && synchronizer_) {
        if (!applyingResize)
            synchronizer_->restoreSlaves(this, StickyLinksSynchronizer::PositionFunction());
        // An item being placed or taken away has no line yet or any more.
        if (synchronizer_->isConnected(this))
            synchronizer_->updateIndicator(this);
    }
    return QGraphicsItem::itemChange(change, value);
}

bool TimelineScene::ClipItem::sceneEvent(QEvent* event) {
    if (TimelineScene* owner = timelineScene())
        if (owner->moveController()->forwardedSceneEvent(this, event))
            return true;
    return QGraphicsItem::sceneEvent(event);
}

void TimelineScene::ClipItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    update();
    QGraphicsItem::mouseReleaseEvent(event);
}

void TimelineScene::ClipItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
    QGraphicsItem::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        if (TimelineScene* owner = timelineScene())
            owner->requestEditClip(clip_);
}

TimelineScene* TimelineScene::ClipItem::timelineScene() const {
    return qobject_cast<TimelineScene*>(scene());
}

const TimelineStyle* TimelineScene::ClipItem::style() const {
    return styleOf(this);
}

QTransform TimelineScene::ClipItem::viewportTransform() const {
    return viewportTransformOf(this);
}

QSizeF TimelineScene::ClipItem::itemSize(const QSizeF& device) const {
    return itemSizeOf(this, device);
}

// The kind's look answers the style questions.

QPixmap TimelineScene::ClipItem::leftResizeHandler() const {
    return ClipLook::get(style(), look().leftHandle);
}

QPixmap TimelineScene::ClipItem::rightResizeHandler() const {
    return ClipLook::get(style(), look().rightHandle);
}

int TimelineScene::ClipItem::cropEnvelopeMargin() const {
    return ClipLook::get(style(), look().cropMargin);
}

int TimelineScene::ClipItem::moveEnvelopeMargin() const {
    return ClipLook::get(style(), look().moveMargin);
}

QPixmap TimelineScene::ClipItem::envelopeHandlePixmap() const {
    return ClipLook::get(style(), look().envelopeHandle);
}

QPixmap TimelineScene::ClipItem::envelopeActiveHandlePixmap() const {
    return ClipLook::get(style(), look().envelopeActiveHandle);
}

QPixmap TimelineScene::ClipItem::envelopeArrowPixmap() const {
    const ClipLook& kind = look();
    return ClipLook::get(style(), isMuted() ? kind.arrowMuted : kind.arrow);
}

QPixmap TimelineScene::ClipItem::envelopeActiveArrowPixmap() const {
    return ClipLook::get(style(), look().activeArrow);
}

QColor TimelineScene::ClipItem::envelopeColor() const {
    const ClipLook& kind = look();
    return ClipLook::get(style(), isMuted() ? kind.envelopeMuted : kind.envelope);
}

QColor TimelineScene::ClipItem::envelopeActiveColor() const {
    return ClipLook::get(style(), look().envelopeActive);
}

QColor TimelineScene::ClipItem::linkColor() const {
    return ClipLook::get(style(), look().link);
}

QColor TimelineScene::ClipItem::normalBgColor() const {
    return ClipLook::get(style(), look().normalBg);
}

QColor TimelineScene::ClipItem::hoverBgColor() const {
    return ClipLook::get(style(), look().hoverBg);
}

QColor TimelineScene::ClipItem::pressedBgColor() const {
    return ClipLook::get(style(), look().pressedBg);
}

QColor TimelineScene::ClipItem::selectedBgColor() const {
    return ClipLook::get(style(), look().selectedBg);
}

QColor TimelineScene::ClipItem::mutedBgColor() const {
    return ClipLook::get(style(), look().mutedBg);
}

QColor TimelineScene::ClipItem::fontColor() const {
    return ClipLook::get(style(), isMuted() ? look().mutedFont : &TimelineStyle::fontColor);
}

int TimelineScene::ClipItem::height() const {
    return look().height;
}
