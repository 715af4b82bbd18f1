#include <logic/Overlay/MaskedSlideScripts.h>

#include <logic/Overlay/ScriptParts.h>

#include <scenebase/GraphicsEffectClip.h>
#include <titlelayer/PropertyAnimationControlled.h>
#include <titlelayer/SequentialAnimationControlled.h>

#include <QtWidgets/QGraphicsObject>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>

using namespace ScriptParts;
using namespace TitleHelper;

namespace Script {

namespace {

// Builds each element with the default transform; texts go to `text`, the
// rest is shown over the whole window.
template <class AddText>
ScriptDescription textScript(AddText addText) {
    return ScriptDescription(
        [addText](const Overlay::Preset& preset, const SceneTiming& timing, QGraphicsScene* scene) {
            forEachElement(preset, [&](const Overlay::Item& element, int index) {
                QGraphicsObject* item = builtElement(element, timing, scene);
                if (!item)
                    return;
                setDefaultTransform(item);
                if (element.type == Overlay::Item::Text)
                    addText(item, timing, scene, index == 0);
                else
                    show(item, timing);
            });
        },
        {});
}

}  // namespace

ScriptDescription TextWithLine::description() {
    return textScript(&TextWithLine::addText);
}

void TextWithLine::addText(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene*, bool first) {
    const int a = std::min(base(2000, timing), span(timing) / 4);
    const int h = a / 2;
    maskedSlide(item, window(timing, timing.from + h, timing.from + 2 * h), window(timing, timing.to - h, timing.to),
                window(timing, timing.from + h, timing.to), first ? Up : Down, QEasingCurve::Linear,
                QEasingCurve::Linear);
}

ScriptDescription Simple3::description() {
    return textScript(&Simple3::addText);
}

void Simple3::addText(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene*, bool first) {
    const int a = std::min(base(1000, timing), span(timing) / 4);
    const int h = a / 2;
    const SceneTiming visible = first ? window(timing, timing.from + a, timing.to - a)
                                      : window(timing, timing.from + a + h, timing.to - a + h);
    const SceneTiming in = window(timing, visible.from, visible.from + a);
    auto* clip = new GraphicsEffectClip(item->boundingRect());
    item->setGraphicsEffect(clip);
    auto* slideIn = addSlideEffectAppearing(item, clip, in, Down, QEasingCurve::Linear);
    auto* fade = addPropertyAnimation(item, "opacity", a + h, 1.0, 0.0, QEasingCurve::Linear);
    auto* shiftIn = addShiftAppearing(item, in, Up, QEasingCurve::Linear);
    wrap(item,
         par(item, {seq(item, {slideIn, Step::pause(visible.to - a - h - in.to), fade}),
                    seq(item, {shiftIn, Step::pause(visible.to - in.to)})}),
         visible);
    show(item, visible);
}

ScriptDescription Simple4::description() {
    return textScript(&Simple4::addText);
}

void Simple4::addText(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene*, bool first) {
    const int a = std::min(base(1000, timing), span(timing) / 4);
    const int f = a / 20;
    const int h = a / 2;
    const int from = timing.from;
    const int to = timing.to;
    if (first)
        maskedSlide(item, window(timing, from + a, from + a + h), window(timing, to - a - 5 * f - h, to - a - 5 * f),
                    window(timing, from + a, to - a - 5 * f), Up, QEasingCurve::Linear, QEasingCurve::Linear);
    else
        maskedSlide(item, window(timing, from + a + 9 * f, from + a + h + 7 * f), window(timing, to - a - h, to - a),
                    window(timing, from + a + 9 * f, to - a), Down, QEasingCurve::Linear, QEasingCurve::Linear);
}

ScriptDescription Simple5::description() {
    return textScript([](QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene*, bool first) {
        addText(item, timing, first);
    });
}

void Simple5::addText(QGraphicsObject* item, const SceneTiming& timing, bool first) {
    const int a = base(1000, timing);
    const double k = 0.2 * a;
    const int s0 = int(timing.from - k);
    const int e0 = int(timing.to - k) - 2 * a;
    const double inStart = first ? 1.1 : 1.4;
    const double inEnd = first ? 1.8 : 2.1;
    const double outStart = first ? 0.5 : 0.9;
    const double outEnd = first ? 1.3 : 1.7;
    SceneTiming in = window(timing, int(s0 + inStart * a), int(s0 + inEnd * a));
    SceneTiming out = window(timing, int(e0 + outStart * a), int(e0 + outEnd * a));
    if (in.to > out.from) {
        const int late = in.to - out.from;
        out.from += late;
        out.to += late;
    }
    in.from = std::max(std::min(in.from, timing.to), timing.from);
    out.to = std::max(std::min(out.to, timing.to), timing.from);
    setAnimation(item, in, out, !first, QEasingCurve::OutCirc, QEasingCurve::InCirc);
}

void Simple5::setAnimation(QGraphicsObject* item, const SceneTiming& in, const SceneTiming& out, bool later,
                           QEasingCurve::Type easeIn, QEasingCurve::Type easeOut) {
    maskedSlide(item, in, out, window(in, in.from, out.to), later ? Right : Left, easeIn, easeOut);
}

ScriptDescription Simple6::description() {
    return textScript([](QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene*, bool first) {
        addText(item, timing, first);
    });
}

void Simple6::addText(QGraphicsObject* item, const SceneTiming& timing, bool first) {
    const int a = std::min(base(1000, timing), span(timing) / 4);
    const int h = a / 2;
    const int from = timing.from;
    const int to = timing.to;
    SceneTiming in = window(timing, 0, 0);
    SceneTiming out = window(timing, 0, 0);
    if (first) {
        in.from = from + a;
        in.to = from + a + h;
        out.from = int(to - a - 1.3 * h);
        out.to = int(out.from + 0.6 * h);
    } else {
        in.from = int(from + a + 0.7 * h);
        in.to = int(in.from + 0.9 * h);
        out.from = int(to - a - 0.8 * h);
        out.to = to - a;
    }
    maskedSlide(item, in, out, window(timing, first ? from + a : in.from, to - a), first ? Left : Right,
                QEasingCurve::OutCubic, QEasingCurve::InQuad);
}

ScriptDescription StudioInformation::description() {
    return ScriptDescription(
        [](const Overlay::Preset& preset, const SceneTiming& timing, QGraphicsScene* scene) {
            forEachElement(preset, [&](const Overlay::Item& element, int index) {
                QGraphicsObject* item = builtElement(element, timing, scene);
                if (!item)
                    return;
                setDefaultTransform(item);
                if (element.type == Overlay::Item::Text)
                    addText(item, timing, scene, index == 0);
                else if (element.type == Overlay::Item::Svg)
                    addCallout(item, timing, scene);
                else
                    show(item, timing);  // all titles share the scene: nothing outside its time
            });
        },
        {});
}

void StudioInformation::addText(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene*, bool first) {
    const int a = std::min(base(1000, timing), span(timing) / 4);
    maskedSlide(item, window(timing, timing.from + a, timing.from + 2 * a),
                window(timing, timing.to - 2 * a, timing.to - a), window(timing, timing.from + a, timing.to - a),
                first ? Left : Right, QEasingCurve::Linear, QEasingCurve::Linear);
}

void StudioInformation::addCallout(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene* scene) {
    const int a = std::min(base(1000, timing), span(timing) / 4);
    const QRectF s = scene->sceneRect();
    const QRectF m = item->mapRectToScene(item->boundingRect());
    const QPointF p = item->scenePos();
    auto* drop = addPropertyAnimation(item, "y", a, p.y() + s.top() - m.bottom(), s.top() + m.top(),
                                      QEasingCurve::Linear);
    auto* leave = addPropertyAnimation(item, "y", a, s.top() + m.top(), p.y() + m.bottom(), QEasingCurve::Linear);
    wrap(item, seq(item, {drop, Step::pause(span(timing) - 2 * a), leave}), timing);
    show(item, timing);
}

}  // namespace Script
