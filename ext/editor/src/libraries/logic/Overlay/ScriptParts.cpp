#include <logic/Overlay/ScriptParts.h>

#include <scenebase/GraphicsEffectClip.h>
#include <titlelayer/PropertyAnimationControlled.h>
#include <titlelayer/SequentialAnimationControlled.h>

#include <QtCore/QParallelAnimationGroup>
#include <QtWidgets/QGraphicsObject>
#include <QtWidgets/QGraphicsScene>

namespace ScriptParts {

int base(int milliseconds, const SceneTiming& timing) {
    return TitleHelper::scaledLength(milliseconds, timing);
}

int span(const SceneTiming& timing) {
    return timing.to - timing.from;
}

SceneTiming window(const SceneTiming& timing, int from, int to) {
    return {from, to, timing.speed, timing.timeline};
}

QGraphicsObject* builtElement(const Overlay::Item& element, const SceneTiming& timing, QGraphicsScene* scene) {
    QGraphicsObject* item = TitleHelper::createGraphicsItem(element, scene->sceneRect().size(), timing);
    if (item)
        scene->addItem(item);
    return item;
}

void wrap(QGraphicsObject* item, QAbstractAnimation* animation, const SceneTiming& window) {
    TitleHelper::addTimingWrapper(item, animation, window);
}

void show(QGraphicsObject* item, const SceneTiming& window) {
    TitleHelper::addVisibilitySwitcher(item, window);
}

SequentialAnimationControlled* seq(QGraphicsObject* item, std::initializer_list<Step> steps) {
    auto* sequence = new SequentialAnimationControlled(item);
    for (const Step& step : steps) {
        if (step.animation)
            sequence->addAnimation(step.animation);
        else if (step.group)
            sequence->QSequentialAnimationGroup::addAnimation(step.group);
        else if (step.pauseLength > 0 || step.keepEmpty)
            sequence->addPause(step.pauseLength);
    }
    return sequence;
}

QAbstractAnimation* par(QGraphicsObject* item, std::initializer_list<QAbstractAnimation*> animations) {
    auto* group = new QParallelAnimationGroup(item);
    for (QAbstractAnimation* animation : animations)
        group->addAnimation(animation);
    return group;
}

void maskedSlide(QGraphicsObject* item, const SceneTiming& in, const SceneTiming& out, const SceneTiming& visible,
                 TitleHelper::Direction direction, QEasingCurve::Type easeIn, QEasingCurve::Type easeOut) {
    using namespace TitleHelper;
    const Direction opposite = Direction(direction ^ 1);
    auto* clip = new GraphicsEffectClip(item->boundingRect());
    item->setGraphicsEffect(clip);
    auto* shiftIn = addShiftAppearing(item, in, direction, easeIn);
    auto* shiftOut = addShiftDisappearing(item, out, opposite, easeOut);
    auto* slideIn = addSlideEffectAppearing(item, clip, in, opposite, easeIn);
    auto* slideOut = addSlideEffectDisappearing(item, clip, out, direction, easeOut);
    const int hold = out.from - in.to;
    wrap(item,
         par(item, {seq(item, {shiftIn, Step::pause(hold), shiftOut}), seq(item, {slideIn, Step::pause(hold), slideOut})}),
         visible);
    show(item, visible);
}

}  // namespace ScriptParts
