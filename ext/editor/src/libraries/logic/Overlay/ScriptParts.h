#pragma once

#include <logic/Overlay/TitleHelper.h>

#include <interface/Overlay/Preset.h>

#include <QtCore/QEasingCurve>

#include <initializer_list>
#include <map>

class PropertyAnimationControlled;
class QAbstractAnimation;
class SequentialAnimationControlled;

// The frame that the title scripts share: windows on the scene clock, items
// made for elements, and the wrap, show and sequence steps. Everything made
// here is a Qt child of the item it animates.
namespace ScriptParts {

// trunc(milliseconds / speed).
int base(int milliseconds, const SceneTiming& timing);
// The timing's length in milliseconds.
int span(const SceneTiming& timing);
// [from, to] with the timing's speed and clock.
SceneTiming window(const SceneTiming& timing, int from, int to);

// The element's item for the scene, added to it; no role and no window.
// Null for a type without an item.
QGraphicsObject* builtElement(const Overlay::Item& element, const SceneTiming& timing, QGraphicsScene* scene);

// Plays `animation` over the window (its time 0 on the window's start).
void wrap(QGraphicsObject* item, QAbstractAnimation* animation, const SceneTiming& window);
// Shows the item only inside the window.
void show(QGraphicsObject* item, const SceneTiming& window);

// One step of a sequence: an animation, or a pause (left out at 0 or below
// unless kept).
struct Step {
    Step(PropertyAnimationControlled* animation) : animation(animation) {}
    Step(QAbstractAnimation* animation) : group(animation) {}
    static Step pause(int length, bool keepEmpty = false) {
        Step step(static_cast<QAbstractAnimation*>(nullptr));
        step.pauseLength = length;
        step.keepEmpty = keepEmpty;
        return step;
    }
    PropertyAnimationControlled* animation = nullptr;
    QAbstractAnimation* group = nullptr;
    int pauseLength = 0;
    bool keepEmpty = false;
};

SequentialAnimationControlled* seq(QGraphicsObject* item, std::initializer_list<Step> steps);
QAbstractAnimation* par(QGraphicsObject* item, std::initializer_list<QAbstractAnimation*> animations);

// The text emerges from behind a fixed edge over `in`, holds and sinks back
// over `out`; visible over `visible`.
void maskedSlide(QGraphicsObject* item, const SceneTiming& in, const SceneTiming& out, const SceneTiming& visible,
                 TitleHelper::Direction direction, QEasingCurve::Type easeIn, QEasingCurve::Type easeOut);

// Walks the preset's elements in order, handing each with its index among
// the elements of its type.
template <class Visit>
void forEachElement(const Overlay::Preset& preset, Visit visit) {
    std::map<int, int> counts;
    for (const Overlay::Item& element : preset.items)
        visit(element, counts[element.type]++);
}

}  // namespace ScriptParts
