#include <logic/Overlay/PairScripts.h>

#include <logic/Overlay/ScriptParts.h>

#include <titlelayer/PropertyAnimationControlled.h>

#include <QtWidgets/QGraphicsObject>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>
#include <utility>

using namespace ScriptParts;

namespace Script {

namespace {

struct Pair {
    QGraphicsObject* item[2];
    QRectF rect[2];
};

struct Roll {
    bool vertical;
    bool forward;
    double startOffset;
    double endOffset;
};

// Makes the first two texts of the preset and rolls them over `length` ms
// (at speed 1, capped by the window); `rolls` gives each its roll.
template <class Rolls>
ScriptDescription pairScript(int length, QEasingCurve::Type easing, bool upperFirst, Rolls rolls) {
    return ScriptDescription(
        [=](const Overlay::Preset& preset, const SceneTiming& timing, QGraphicsScene* scene) {
            Pair pair{};
            int count = 0;
            for (const Overlay::Item& element : preset.items) {
                if (count == 2)
                    break;
                if (element.type != Overlay::Item::Text)
                    continue;
                if (QGraphicsObject* item = builtElement(element, timing, scene)) {
                    pair.item[count] = item;
                    pair.rect[count++] = item->sceneBoundingRect();
                }
            }
            // A single text stays where it is; shown only in its title's time.
            if (count == 1)
                show(pair.item[0], timing);
            if (count < 2)
                return;
            if (upperFirst && pair.rect[0].y() > pair.rect[1].y()) {
                std::swap(pair.item[0], pair.item[1]);
                std::swap(pair.rect[0], pair.rect[1]);
            }
            const int a = std::min(base(length, timing), timing.to - timing.from);
            for (int i = 0; i < 2; ++i) {
                const Roll roll = rolls(i, pair, scene->sceneRect());
                wrap(pair.item[i],
                     TitleHelper::makeRollAnimation(pair.item[i], a, roll.vertical, roll.forward, roll.startOffset,
                                                    roll.endOffset, easing),
                     timing);
                show(pair.item[i], timing);
            }
        },
        {});
}

}  // namespace

ScriptDescription Credits::description() {
    // The whole window at speed 1: the length is the window's, scaled.
    return ScriptDescription(
        [](const Overlay::Preset& preset, const SceneTiming& timing, QGraphicsScene* scene) {
            pairScript(timing.to - timing.from, QEasingCurve::Linear, true,
                       [](int i, const Pair& pair, const QRectF&) {
                           return i == 0 ? Roll{true, false, 0.0, -pair.rect[1].height()}
                                         : Roll{true, false, pair.rect[0].height(), 0.0};
                       })
                .script(preset, timing, scene);
        },
        {});
}

ScriptDescription Overlap::description() {
    return pairScript(2000, QEasingCurve::Linear, false, [](int i, const Pair& pair, const QRectF& s) {
        return i == 0 ? Roll{false, true, 0.0, -(0.5 * s.width() + pair.rect[0].width())}
                      : Roll{false, false, 0.0, 0.5 * s.width() + pair.rect[1].width()};
    });
}

ScriptDescription Drifting::description() {
    return pairScript(8000, QEasingCurve::OutInCubic, false,
                      [](int i, const Pair&, const QRectF&) { return Roll{false, i == 0, 0.0, 0.0}; });
}

}  // namespace Script

