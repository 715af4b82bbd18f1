#include "view/Timeline/Items/AudioClipItem.h"

#include "view/Timeline/Items/AdjustmentsIndicator.h"
#include "view/Timeline/Items/ClipLook.h"

#include <interface/Envelope/Functions.h>
#include <interface/StaticPreview/WaveformObject.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/Blob.h>

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

TimelineScene::AudioClipItem::AudioClipItem(StickyLinksSynchronizer* synchronizer, const Timeline::Clip* clip)
    : ClipItem(synchronizer, clip) {}

TimelineScene::AudioClipItem::~AudioClipItem() = default;

TimelineScene::AudioClipItem::ContentView TimelineScene::AudioClipItem::resolveContentView() const {
    if (track() != TrackTypes::LinkedAudio)
        return FreeAudio;
    const Timeline::Object* timeline = clip() ? clip()->timeline : nullptr;
    if (!timeline)
        return Native;
    const auto link = timeline->links.find(clip());
    if (link == timeline->links.end())
        return Native;
    const auto partner = timeline->clips.find(link->second.master);
    return partner != timeline->clips.end() && partner->second.track == TrackTypes::OverlayVideo ? NativePip
                                                                                                 : Native;
}

const ClipLook& TimelineScene::AudioClipItem::look() const {
    switch (resolveContentView()) {
    case Native:
        return ClipLook::nativeAudio;
    case NativePip:
        return ClipLook::nativePipAudio;
    default:
        return ClipLook::freeAudio;
    }
}

void TimelineScene::AudioClipItem::updateContent() {
    ClipItem::updateContent();
    adjustments = AdjustmentsIndicator::of(adjustments, clip(), this);
    if (!adjustments)
        return;
    adjustments->setPos(contentCorner());
    adjustments->setMaxWidth(30);
    adjustments->retranslate();
    adjustments->updateState();
}

void TimelineScene::AudioClipItem::drawBackground(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                                  QWidget*) {
    if (clip() && clip()->broken)
        setImage(ClipLook::get(style(), &TimelineStyle::audioClipBrokenIcon), style()->iconScaleFactor());
    painter->fillRect(deviceRect(paintedRect()), backgroundBrush(option));
    drawWaveform(painter);
}

// Bars of the loudest of three samples under each, standing on the bottom
// of the painted rectangle, across the visible part only; fades and the
// volume envelope scale them.
void TimelineScene::AudioClipItem::drawWaveform(QPainter* painter) {
    const StaticPreview::Object* preview = clip() ? clip()->preview : nullptr;
    if (!preview || preview->type != StaticPreview::Object::WaveformType)
        return;
    const Types::Blob* waveform = static_cast<const StaticPreview::WaveformObject*>(preview)->waveform;
    const TimelineScene* owner = timelineScene();
    if (!waveform || waveform->isEmpty() || !owner)
        return;
    const QRectF painted = paintedRect();
    const QRectF visible = painted & owner->visibleArea(this);
    const QRectF deviceVisible = deviceRect(visible);
    const QRectF devicePainted = deviceRect(painted);
    const ResizeContext context = currentContext();
    const Timeline::ClipTiming& timing = context.timing;
    if (deviceVisible.width() <= 0 || deviceVisible.height() <= 0 || timing.sourceDuration == 0)
        return;

    const qreal msPerPixel = visible.width() / deviceVisible.width();
    const qreal offset = visible.x() - painted.x();
    const qint64 left = context.border == LeftBorder ? context.spacer : 0;
    const qint64 start = timing.sourcePosition + left;
    const qint64 length = timing.duration - context.spacer;
    const qint64 count = waveform->size();
    const qreal perMs = static_cast<qreal>(count) / static_cast<qreal>(timing.sourceDuration);
    Envelope::GainFunction gain = Envelope::fadeFunction(timing.fadeInDuraion, timing.fadeOutDuraion);
    if (const Envelope::Volume* envelope = volumeEnvelope())
        gain = Envelope::combine(gain, Envelope::envelopeFunction(start, timing.sourceDuration, length, envelope));

    // A sample outside the waveform reads as silence.
    const auto* samples = reinterpret_cast<const unsigned char*>(waveform->constData());
    const auto sample = [&](qreal position) -> int {
        qint64 index = static_cast<qint64>(std::floor(perMs * position + perMs * start + 0.5));
        if (timing.reversed)
            index = count - index;
        return index >= 0 && index < count ? samples[index] : 0;
    };
    const qreal bar = style()->audioPreviewBarWidth();
    if (bar <= 0)
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBackgroundMode(Qt::TransparentMode);
    const QColor colour = ClipLook::get(style(), isMuted() ? look().waveformMuted : look().waveform);
    for (qreal x = 0; x < deviceVisible.width() - 0.6 * bar; x += bar) {
        const qreal t = offset + msPerPixel * x;
        const int loudest = std::max({sample(t), sample(offset + msPerPixel * (x + 0.3 * bar)),
                                      sample(offset + msPerPixel * (x + 0.6 * bar))});
        const qreal height = loudest * gain(static_cast<long long>(t), 0, length) * devicePainted.height() / 255.0;
        painter->fillRect(QRectF(deviceVisible.x() + x, devicePainted.bottom() - height, bar, height).normalized(),
                          colour);
    }
    painter->restore();
}
