#include <logic/Overlay/MotionScripts.h>

#include <logic/Overlay/ScriptParts.h>

#include <scenebase/CacheType.h>
#include <scenebase/GraphicsEffectClip.h>
#include <titlelayer/PropertyAnimationControlled.h>
#include <titlelayer/SequentialAnimationControlled.h>
#include <titlelayer/VisibleCharUpdater.h>

#include <QtGui/QTextDocument>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsTextItem>

#include <algorithm>

using namespace ScriptParts;
using namespace TitleHelper;

namespace Script {

namespace {

double single(double value) {
    return double(float(value));
}

// Thirty times the scale at which the item would just cover the scene; 1 for
// an item without size.
double zoomTarget(QGraphicsObject* item) {
    const QRectF s = item->scene()->sceneRect();
    const QRectF b = item->boundingRect();
    if (b.width() <= 0 || b.height() <= 0)
        return 1.0;
    return single(std::max(s.width() / b.width(), s.height() / b.height()) * 30);
}

// Runs `visit` on every element made a timed item over the whole window.
template <class Visit>
ScriptDescription timedScript(Visit visit) {
    return ScriptDescription(
        [visit](const Overlay::Preset& preset, const SceneTiming& timing, QGraphicsScene* scene) {
            forEachElement(preset, [&](const Overlay::Item& element, int index) {
                if (QGraphicsObject* item = addTimedItem(element, timing, scene))
                    visit(element, index, item, timing);
            });
        },
        {});
}

}  // namespace

ScriptDescription Quotes::description() {
    return timedScript([](const Overlay::Item&, int, QGraphicsObject* item, const SceneTiming& timing) {
        item->setProperty("scale", 1);
        const int a = std::min(span(timing) / 3, int(2000 / (3 * timing.speed)));
        const int hold = span(timing) - 2 * a;
        const double k = zoomTarget(item);
        auto* scale = seq(item, {addPropertyAnimation(item, "scale", a, single(0.24), single(0.56), QEasingCurve::Linear),
                                 addPropertyAnimation(item, "scale", hold, single(0.56), single(1.27), QEasingCurve::Linear),
                                 addPropertyAnimation(item, "scale", a, single(1.27), k, QEasingCurve::InCubic)});
        auto* opacity = seq(item, {addPropertyAnimation(item, "opacity", a, 0.5, 1.0, QEasingCurve::Linear),
                                   Step::pause(hold, true),
                                   addPropertyAnimation(item, "opacity", a, 1.0, 0.3, QEasingCurve::InCubic)});
        wrap(item, par(item, {scale, opacity}), timing);
        show(item, timing);
    });
}

ScriptDescription ZoomOutRotation::description() {
    return timedScript([](const Overlay::Item&, int, QGraphicsObject* item, const SceneTiming& timing) {
        item->setProperty("cacheType", QVariant::fromValue(NoCache));
        setDefaultTransform(item);
        const int d = span(timing);
        const int a = std::min(base(2000, timing), d / 2);
        auto* scale = seq(item, {addPropertyAnimation(item, "scale", a, zoomTarget(item), 1.0, QEasingCurve::Linear),
                                 Step::pause(d - a)});
        auto* rotation =
            seq(item, {addPropertyAnimation(item, "rotation", a, -40.0, 0.0, QEasingCurve::Linear), Step::pause(d - a)});
        auto* opacity = seq(item, {addPropertyAnimation(item, "opacity", a, 0.0, 1.0, QEasingCurve::Linear),
                                   Step::pause(d - 2 * a),
                                   addPropertyAnimation(item, "opacity", a, 1.0, 0.0, QEasingCurve::Linear)});
        wrap(item, par(item, {scale, rotation, opacity}), timing);
        show(item, timing);
    });
}

ScriptDescription LineToRight::description() {
    return ScriptDescription(
        [](const Overlay::Preset& preset, const SceneTiming& timing, QGraphicsScene* scene) {
            for (const Overlay::Item& element : preset.items) {
                QGraphicsObject* item = builtElement(element, timing, scene);
                if (!item)
                    continue;
                setDefaultTransform(item);
                const int a = std::min(base(2000, timing), span(timing) / 2);
                const QPointF p = item->pos();
                const double width = scene->sceneRect().width();
                auto* in = addPropertyAnimation(item, "pos", a, QPointF(p.x() + width, p.y()), p, QEasingCurve::Linear);
                auto* out = addPropertyAnimation(item, "pos", a, p, QPointF(p.x() - width, p.y()), QEasingCurve::Linear);
                wrap(item, seq(item, {in, Step::pause(span(timing) - 2 * a), out}), timing);
                show(item, timing);
            }
        },
        {});
}

ScriptDescription AboutAuthor::description() {
    return timedScript([](const Overlay::Item&, int, QGraphicsObject* item, const SceneTiming& timing) {
        setDefaultTransform(item);
        const QRectF s = item->scene()->sceneRect();
        const QRectF m = item->mapRectToScene(item->boundingRect());
        if (!s.contains(m.topLeft()) && !s.contains(m.topRight()) && !s.contains(m.bottomLeft()) &&
            !s.contains(m.bottomRight()))
            return;
        const int a = std::min(base(2000, timing), span(timing));
        const QPointF p = item->pos();
        wrap(item,
             addPropertyAnimation(item, "pos", a, QPointF(p.x() - s.width(), p.y()), p, QEasingCurve::Linear),
             timing);
        show(item, timing);
    });
}

namespace {

int simple1Length(const SceneTiming& timing) {
    return std::min(base(2000, timing), span(timing) / 4);
}

// Opens the clip from its edge toward `direction`, a moment after the start.
void simple1Side(QGraphicsObject* item, const SceneTiming& timing, Direction direction) {
    const int a = simple1Length(timing);
    const int f = a / 5;
    const int h = a / 2;
    const SceneTiming in = window(timing, timing.from + h + f, timing.from + h + f + h);
    auto* clip = new GraphicsEffectClip(item->mapRectToScene(item->boundingRect()));
    item->setGraphicsEffect(clip);
    auto* slide = addSlideEffectAppearing(item, clip, in, direction, QEasingCurve::Linear);
    const SceneTiming visible = window(timing, in.from, timing.to);
    show(item, visible);
    wrap(item, slide, visible);
}

}  // namespace

ScriptDescription Simple1::description() {
    return ScriptDescription(
        [](const Overlay::Preset& preset, const SceneTiming& timing, QGraphicsScene* scene) {
            forEachElement(preset, [&](const Overlay::Item& element, int index) {
                QGraphicsObject* item = createGraphicsItem(element, scene->sceneRect().size(), timing);
                if (!item)
                    return;
                // Roles that travel need the scene to measure.
                scene->addItem(item);
                createStandardRole(item, element, timing);
                setDefaultTransform(item);
                if (element.type == Overlay::Item::Svg)
                    addSVG(item, timing, scene, index == 0);
                else if (element.type == Overlay::Item::Text && index == 0)
                    addTextMid(item, timing, scene);
                else if (element.type == Overlay::Item::Text && index == 1)
                    addTextTop(item, timing, scene);
                else if (element.type == Overlay::Item::Text && index == 2)
                    addTextBot(item, timing, scene);
                else
                    show(item, timing);  // all titles share the scene: nothing outside its time
            });
        },
        {});
}

void Simple1::addTextMid(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene*) {
    const int a = simple1Length(timing);
    const QRectF b = item->boundingRect();
    auto* clip = new GraphicsEffectClip(b);
    item->setGraphicsEffect(clip);
    const int m = timing.from + a / 2;
    const QRectF line(int(b.x() + 0.5 * b.width()), int(b.y()), 0, int(b.height()));
    auto* open = addPropertyAnimation(clip, "clipRect", int(m + 0.87 * a * 0.5) - m, line, b, QEasingCurve::Linear);
    const SceneTiming visible = window(timing, m, timing.to);
    show(item, visible);
    wrap(item, open, visible);
}

void Simple1::addTextTop(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene*) {
    simple1Side(item, timing, Right);
}

void Simple1::addTextBot(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene*) {
    simple1Side(item, timing, Left);
}

void Simple1::addSVG(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene*, bool first) {
    if (first) {
        show(item, timing);
        return;
    }
    const int a = simple1Length(timing);
    const QRectF b = item->boundingRect();
    auto* clip = new GraphicsEffectClip(item->mapRectToScene(b));
    item->setGraphicsEffect(clip);
    const double c = (b.width() / 3.37) * 0.5;
    auto* widen = addPropertyAnimation(clip, "clipRect", a / 4, QRectF(b.x() + c, b.y(), b.width() - 2 * c, b.height()),
                                       b, QEasingCurve::Linear);
    const SceneTiming visible = window(timing, timing.from + a, timing.to);
    show(item, visible);
    wrap(item, widen, visible);
}

ScriptDescription Glitch::description() {
    return ScriptDescription(
        [](const Overlay::Preset& preset, const SceneTiming& timing, QGraphicsScene* scene) {
            for (const Overlay::Item& element : preset.items) {
                QGraphicsObject* item = builtElement(element, timing, scene);
                if (!item)
                    continue;
                setDefaultTransform(item);
                if (element.type == Overlay::Item::Text)
                    addText(item, timing, scene);
                else
                    show(item, timing);
            }
        },
        {});
}

void Glitch::addText(QGraphicsObject* item, const SceneTiming& timing, QGraphicsScene* scene) {
    const int a = std::min(base(1000, timing), span(timing) / 2);
    auto* text = qobject_cast<QGraphicsTextItem*>(item);
    if (!text) {
        show(item, timing);  // all titles share the scene: nothing outside its time
        return;
    }
    auto* shadow = new QGraphicsDropShadowEffect(item);
    shadow->setColor(QColor(128, 255, 255, 255));
    const double s = single(scene->sceneRect().width() / 1280);
    shadow->setOffset(-3 * s, 3 * s);
    item->setGraphicsEffect(shadow);

    const int n = text->document()->characterCount();
    auto* on = new VisibleCharUpdater(n, text, false);
    auto* typeOn = addPropertyAnimation(on, "currentVisibleChar", a, 0, n, QEasingCurve::Linear);
    const int from = timing.from;
    const int to = timing.to;
    const int x = std::max(int(to - a - 0.1 * a), from + 2 * a);
    auto* off = new VisibleCharUpdater(n, text, true);
    auto* typeOff = addPropertyAnimation(off, "currentVisibleChar", int(to - 0.25 * a) - x, n, 0, QEasingCurve::Linear);
    const SceneTiming visible = window(timing, from + a, int(to - 0.25 * a));
    show(item, visible);
    wrap(item, seq(item, {typeOn, Step::pause(x - (from + 2 * a)), typeOff}), visible);
}

ScriptDescription HipsterIntro1::description() {
    return ScriptDescription(
        [](const Overlay::Preset& preset, const SceneTiming& timing, QGraphicsScene* scene) {
            forEachElement(preset, [&](const Overlay::Item& element, int index) {
                QGraphicsObject* item = addTimedItem(element, timing, scene);
                if (!item)
                    return;
                setDefaultTransform(item);
                if (element.type != Overlay::Item::Text)
                    addSVG(item, timing);
                else if (index < 3)
                    addJumpingText(item, timing, index);
                else
                    addEmergingText(item, timing);
            });
        },
        {});
}

namespace {

int hipsterLength(const SceneTiming& timing) {
    return std::min(base(2000, timing), span(timing));
}

}  // namespace

void HipsterIntro1::addJumpingText(QGraphicsObject* item, const SceneTiming& timing, int index) {
    const int a = hipsterLength(timing);
    const int delay = int((index * a) * 0.01);
    const SceneTiming jump = window(timing, timing.from + delay, int(delay + (timing.from + 0.6 * a)));
    const int length = jump.to - jump.from;
    const QRectF s = item->scene()->sceneRect();
    const QRectF m = item->mapRectToScene(item->boundingRect());
    const QPointF p = item->pos();
    const double x1 = p.x() + s.x();
    const double y1 = p.y() + s.y();
    auto* jumpX = addPropertyAnimation(item, "x", length, x1 - 0.25 * s.width(), x1, QEasingCurve::OutElastic);
    auto* jumpY = addPropertyAnimation(item, "y", length, y1 + 0.995747834658258 * m.height(), y1,
                                       QEasingCurve::OutElastic);
    auto* xs = seq(item, {jumpX, Step::pause(timing.to - jump.to)});
    auto* ys = seq(item, {jumpY, Step::pause(timing.to - jump.to)});
    auto* fadeIn = addPropertyAnimation(item, "opacity", a / 8, 0, 1, QEasingCurve::Linear);
    const SceneTiming visible = window(timing, timing.from + delay, timing.to);
    wrap(item, par(item, {addFadeOutToAnimation(fadeIn, item, span(visible), base(1000, timing)), xs, ys}), visible);
    show(item, visible);
}

void HipsterIntro1::addEmergingText(QGraphicsObject* item, const SceneTiming& timing) {
    const int a = hipsterLength(timing);
    const int f = a / 20;
    const SceneTiming in = window(timing, timing.from + 3 * f, timing.from + 13 * f);
    auto* clip = new GraphicsEffectClip(item->boundingRect());
    item->setGraphicsEffect(clip);
    auto* slide = addSlideEffectAppearing(item, clip, in, Right, QEasingCurve::Linear);
    const SceneTiming visible = window(timing, in.from, timing.to);
    show(item, visible);
    wrap(item, addFadeOutToAnimation(slide, item, span(visible), base(1000, timing)), visible);
}

void HipsterIntro1::addSVG(QGraphicsObject* item, const SceneTiming& timing) {
    const int a = hipsterLength(timing);
    wrap(item, addPropertyAnimation(item, "rotation", 3 * (a / 4), -180, 0, QEasingCurve::OutElastic), timing);
    show(item, timing);
}

}  // namespace Script
