#include <logic/Overlay/LabelScripts.h>

#include <logic/Overlay/ScriptParts.h>

#include <scenebase/GraphicsEffectClip.h>
#include <scenebase/GraphicsEffectClipPathRotated.h>
#include <titlelayer/PropertyAnimationControlled.h>
#include <titlelayer/SequentialAnimationControlled.h>

#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>
#include <QtWidgets/QGraphicsObject>
#include <QtWidgets/QGraphicsScene>

#include <functional>

using namespace ScriptParts;

namespace Script {

namespace {

// When a label's shapes and texts start, in ms at speed 1 after the window's
// start, by their index among their type; texts end `textInset` ms (at
// speed 1) before the window's end and play their roles three times as fast.
struct LabelTimes {
    std::function<double(int)> shapeDelay = [](int) { return 0.0; };
    std::function<double(int)> textDelay = [](int) { return 0.0; };
    double textInset = 0;
    // Texts are made even for an empty window.
    bool builtTexts = false;
};

SceneTiming delayed(const SceneTiming& timing, double delay, double inset = 0) {
    if (delay == 0 && inset == 0)
        return timing;
    return window(timing, int(timing.from + delay / timing.speed), int(timing.to - inset / timing.speed));
}

ScriptDescription labelScript(const LabelTimes& times) {
    return ScriptDescription(
        [times](const Overlay::Preset& preset, const SceneTiming& timing, QGraphicsScene* scene) {
            forEachElement(preset, [&](const Overlay::Item& element, int index) {
                if (element.type == Overlay::Item::Svg) {
                    TitleHelper::addTimedItem(element, delayed(timing, times.shapeDelay(index)), scene);
                    return;
                }
                if (element.type != Overlay::Item::Text)
                    return;
                SceneTiming text = delayed(timing, times.textDelay(index), times.textInset);
                text.speed *= 3;
                if (!times.builtTexts) {
                    TitleHelper::addTimedItem(element, text, scene);
                    return;
                }
                if (QGraphicsObject* item = builtElement(element, text, scene)) {
                    TitleHelper::createStandardRole(item, element, text);
                    show(item, text);
                }
            });
        },
        {});
}

ScriptDescription textDelayed(double delay, double inset = 0) {
    LabelTimes times;
    times.textDelay = [delay](int) { return delay; };
    times.textInset = inset;
    return labelScript(times);
}

// Plays the reveal of a text over `reveal`, then holds it and fades it out
// by the window's end; visible from the reveal's start.
void playReveal(QGraphicsObject* item, PropertyAnimationControlled* reveal, const SceneTiming& window,
                const SceneTiming& timing) {
    QAbstractAnimation* animation = reveal;
    if (window.to < timing.to)
        animation = TitleHelper::addFadeOutToAnimation(reveal, item, timing.to - window.from, base(1000, timing));
    const SceneTiming visible = ScriptParts::window(timing, window.from, timing.to);
    wrap(item, animation, visible);
    show(item, visible);
}

// Shapes over the whole window; each text, when the window is longer than
// `delay`, opened by its clip from `start` over `length` ms (at speed 1).
ScriptDescription clipRevealScript(double delay, double length, QRectF (*start)(const QRectF&)) {
    return ScriptDescription(
        [=](const Overlay::Preset& preset, const SceneTiming& timing, QGraphicsScene* scene) {
            for (const Overlay::Item& element : preset.items) {
                if (element.type == Overlay::Item::Svg)
                    TitleHelper::addTimedItem(element, timing, scene);
                if (element.type != Overlay::Item::Text || !(timing.to - timing.from > delay / timing.speed))
                    continue;
                SceneTiming reveal = window(timing, int(timing.from + delay / timing.speed), 0);
                reveal.to = int(reveal.from + length / timing.speed);
                QGraphicsObject* item = builtElement(element, reveal, scene);
                if (!item)
                    continue;
                const QRectF b = item->boundingRect();
                auto* clip = new GraphicsEffectClip(b);
                item->setGraphicsEffect(clip);
                auto* animation = TitleHelper::addPropertyAnimation(clip, "clipRect", reveal.to - reveal.from,
                                                                    start(b), b, QEasingCurve::Linear);
                playReveal(item, animation, reveal, timing);
            }
        },
        {});
}

}  // namespace

ScriptDescription Frame::description() {
    return textDelayed(1500, 1500);
}

ScriptDescription Line::description() {
    LabelTimes times;
    times.textDelay = [](int k) { return 1500.0 * (k + 1); };
    return labelScript(times);
}

ScriptDescription TvExperts::description() {
    return textDelayed(0);
}

ScriptDescription RibbonTheEnd::description() {
    return textDelayed(1000);
}

ScriptDescription RibbonAndStars::description() {
    return textDelayed(2000);
}

ScriptDescription SimpleStars::description() {
    LabelTimes times;
    times.shapeDelay = [](int) { return 1500.0; };
    return labelScript(times);
}

ScriptDescription LabelGeometric::description() {
    return textDelayed(4000);
}

ScriptDescription SunLabel::description() {
    LabelTimes times;
    times.shapeDelay = [](int k) { return k == 0 ? 0.0 : 2625.0; };
    times.textDelay = [](int) { return 3375.0; };
    return labelScript(times);
}

ScriptDescription DiamondLabel::description() {
    LabelTimes times;
    times.textDelay = [](int k) { return 2100.0 + 2300.0 * k; };
    times.builtTexts = true;
    return labelScript(times);
}

ScriptDescription ModernRibbon::description() {
    return ScriptDescription(
        [](const Overlay::Preset& preset, const SceneTiming& timing, QGraphicsScene* scene) {
            QGraphicsObject* ribbon = nullptr;
            int texts = 0;
            for (const Overlay::Item& element : preset.items) {
                if (element.type == Overlay::Item::Svg) {
                    if (QGraphicsObject* shape = TitleHelper::addTimedItem(element, timing, scene))
                        ribbon = shape;
                }
                if (element.type != Overlay::Item::Text)
                    continue;
                const double off = texts == 0 ? 0.0 : 2000.0 / timing.speed;
                if (!(timing.to - timing.from > off))
                    continue;
                SceneTiming reveal = window(timing, int(timing.from + off), 0);
                reveal.to = int(reveal.from + 2000.0 / timing.speed);
                QGraphicsObject* item = builtElement(element, reveal, scene);
                if (!item)
                    continue;
                const int length = reveal.to - reveal.from;
                PropertyAnimationControlled* animation = nullptr;
                if (texts == 0) {
                    QPainterPath path;
                    path.addPolygon(QPolygonF({{-700, 110}, {-50, -160}, {100, 350}, {-650, 730}}));
                    const QTransform transform = ribbon ? ribbon->itemTransform(item) : QTransform();
                    auto* effect = new GraphicsEffectClipPathRotated(40.0, path, QPointF(275, 930), transform);
                    item->setGraphicsEffect(effect);
                    animation =
                        TitleHelper::addPropertyAnimation(effect, "angle", length, 0.0, 40.0, QEasingCurve::Linear);
                } else {
                    const QRectF b = item->boundingRect();
                    auto* clip = new GraphicsEffectClip(b);
                    item->setGraphicsEffect(clip);
                    animation = TitleHelper::addPropertyAnimation(clip, "clipRect", length,
                                                                  QRectF(b.x(), b.y(), 0, b.height()), b,
                                                                  QEasingCurve::Linear);
                }
                playReveal(item, animation, reveal, timing);
                ++texts;
            }
        },
        {});
}

ScriptDescription HeartLabel::description() {
    return clipRevealScript(3250, 1150, [](const QRectF& b) {
        return QRectF(b.x() + 0.5 * b.width(), b.y(), 0, b.height());
    });
}

ScriptDescription DoodleFriendship::description() {
    return clipRevealScript(900, 3100, [](const QRectF& b) { return QRectF(b.x(), b.y(), 0, b.height()); });
}

}  // namespace Script
