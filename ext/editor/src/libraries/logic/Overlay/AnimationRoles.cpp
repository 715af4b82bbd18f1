#include <logic/Overlay/AnimationRoles.h>

#include <scenebase/GraphicsEffectClip.h>
#include <scenebase/GraphicsEffectGradientNoise.h>
#include <titlelayer/PropertyAnimationControlled.h>
#include <titlelayer/SequentialAnimationControlled.h>
#include <titlelayer/VisibleCharUpdater.h>

#include <QtGui/QTextDocument>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsTextItem>

#include <algorithm>

namespace Role {

namespace {

int rangeOf(const SceneTiming& timing) { return timing.to - timing.from; }

PropertyAnimationControlled* fade(QGraphicsObject* item, int length, double from, double to) {
    return TitleHelper::addPropertyAnimation(item, "opacity", length, from, to, QEasingCurve::Linear);
}

// A fade in, a hold and a fade out of `baseLength` ms at speed 1 each, or
// shorter to fit the window; null when no fade fits.
QAbstractAnimation* fadeInHoldOut(QGraphicsObject* item, const SceneTiming& timing, int baseLength) {
    const int range = rangeOf(timing);
    const int length = std::min(range / 2, TitleHelper::scaledLength(baseLength, timing));
    if (length <= 0)
        return nullptr;
    auto* sequence = new SequentialAnimationControlled(item);
    sequence->addAnimation(fade(item, length, 0.0, 1.0));
    if (range - 2 * length > 0)
        sequence->addPause(range - 2 * length);
    sequence->addAnimation(fade(item, length, 1.0, 0.0));
    return sequence;
}

// The item shown for `pause` ms, then faded out over `length` ms; the fade
// alone without a pause.
QAbstractAnimation* holdThenFadeOut(QGraphicsObject* item, int pause, int length) {
    PropertyAnimationControlled* out = fade(item, length, 1.0, 0.0);
    if (pause <= 0)
        return out;
    auto* sequence = new SequentialAnimationControlled(item);
    sequence->addPause(pause);
    sequence->addAnimation(out);
    return sequence;
}

// Across the whole scene along "x" or "y", from beyond its far edge to
// beyond its near one.
QAbstractAnimation* across(QGraphicsObject* item, const SceneTiming& timing, bool vertical) {
    TitleHelper::setDefaultTransform(item);
    const QRectF s = item->scene() ? item->scene()->sceneRect() : QRectF();
    const QRectF m = item->sceneBoundingRect();
    const QPointF p = item->scenePos();
    const double start = vertical ? p.y() - m.y() + (s.y() + s.height()) : p.x() - m.x() + (s.x() + s.width());
    const double end = vertical ? s.y() - (m.y() + m.height() - p.y()) : s.x() - (m.x() + m.width() - p.x());
    return TitleHelper::addPropertyAnimation(item, vertical ? "y" : "x", rangeOf(timing), start, end,
                                             QEasingCurve::Linear);
}

QAbstractAnimation* roll(QGraphicsObject* item, const SceneTiming& timing, bool vertical, bool forward) {
    const int range = rangeOf(timing);
    const int duration = std::min(range, TitleHelper::scaledLength(range, timing));
    return TitleHelper::makeRollAnimation(item, duration, vertical, forward, 0, 0, QEasingCurve::Linear);
}

}  // namespace

TitleHelper::RoleFunction CreepingLine::description() {
    return [](QGraphicsObject* item, const SceneTiming& timing) { return across(item, timing, false); };
}

TitleHelper::RoleFunction FadeOut::description() {
    return [](QGraphicsObject* item, const SceneTiming& timing) {
        const int range = rangeOf(timing);
        const int length = std::min(range, TitleHelper::scaledLength(2000, timing));
        return holdThenFadeOut(item, range - length, length);
    };
}

TitleHelper::RoleFunction ScrollingCredits::description() {
    return [](QGraphicsObject* item, const SceneTiming& timing) { return across(item, timing, true); };
}

TitleHelper::RoleFunction RollUp::description() {
    return [](QGraphicsObject* item, const SceneTiming& timing) { return roll(item, timing, true, false); };
}

TitleHelper::RoleFunction RollDown::description() {
    return [](QGraphicsObject* item, const SceneTiming& timing) { return roll(item, timing, true, true); };
}

TitleHelper::RoleFunction RollLeft::description() {
    return [](QGraphicsObject* item, const SceneTiming& timing) { return roll(item, timing, false, false); };
}

TitleHelper::RoleFunction RollRight::description() {
    return [](QGraphicsObject* item, const SceneTiming& timing) { return roll(item, timing, false, true); };
}

TitleHelper::RoleFunction ZoomOut::description() {
    return [](QGraphicsObject* item, const SceneTiming& timing) {
        return TitleHelper::makeZoomAnimation(item, timing, true);
    };
}

TitleHelper::RoleFunction ZoomIn::description() {
    return [](QGraphicsObject* item, const SceneTiming& timing) {
        return TitleHelper::makeZoomAnimation(item, timing, false);
    };
}

TitleHelper::RoleFunction Typewriter::description() {
    return [](QGraphicsObject* item, const SceneTiming& timing) -> QAbstractAnimation* {
        auto* text = qobject_cast<QGraphicsTextItem*>(item);
        if (!text)
            return nullptr;
        const int range = rangeOf(timing);
        const int length = std::min(range, TitleHelper::scaledLength(2000, timing));
        const int count = text->document()->characterCount();
        auto* updater = new VisibleCharUpdater(count, text, false);
        auto* sequence = new SequentialAnimationControlled(item);
        sequence->addAnimation(TitleHelper::addPropertyAnimation(updater, "currentVisibleChar", length, 0, count,
                                                                 QEasingCurve::Linear));
        sequence->addPause(range - length);
        return sequence;
    };
}

TitleHelper::RoleFunction FadeIn::description() {
    return [](QGraphicsObject* item, const SceneTiming& timing) -> QAbstractAnimation* {
        const int range = rangeOf(timing);
        const int length = std::min(range, TitleHelper::scaledLength(2000, timing));
        auto* sequence = new SequentialAnimationControlled(item);
        sequence->addAnimation(fade(item, length, 0.0, 1.0));
        sequence->addPause(range - length);
        return sequence;
    };
}

TitleHelper::RoleFunction CalloutFadeOut::description() {
    return [](QGraphicsObject* item, const SceneTiming& timing) {
        const int range = rangeOf(timing);
        const int shown = TitleHelper::scaledLength(2000, timing);
        const int length = std::max(0, std::min(shown, range - shown));
        return holdThenFadeOut(item, range - length, length);
    };
}

TitleHelper::RoleFunction FadeInOut::description() {
    return [](QGraphicsObject* item, const SceneTiming& timing) { return fadeInHoldOut(item, timing, 2000); };
}

TitleHelper::RoleFunction FadeInOutGradient::description() {
    return [](QGraphicsObject* item, const SceneTiming& timing) -> QAbstractAnimation* {
        const int range = rangeOf(timing);
        if (std::min(range / 2, TitleHelper::scaledLength(1000, timing)) <= 0)
            return nullptr;
        item->setGraphicsEffect(new GraphicsEffectGradientNoise);
        return fadeInHoldOut(item, timing, 1000);
    };
}

TitleHelper::RoleFunction Clipping::description() {
    return [](QGraphicsObject* item, const SceneTiming& timing) -> QAbstractAnimation* {
        const QRectF r = item->boundingRect();
        auto* clip = new GraphicsEffectClip(r);
        item->setGraphicsEffect(clip);
        const QRectF strip(r.x() + r.width() * 0.5, r.y(), 0, r.height());
        return TitleHelper::addPropertyAnimation(clip, "clipRect", rangeOf(timing), strip, r, QEasingCurve::Linear);
    };
}

}  // namespace Role
