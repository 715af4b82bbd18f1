#include <logic/Overlay/PlainScripts.h>

#include <logic/Overlay/ScriptParts.h>

namespace Script {

namespace {

ScriptDescription timedElements() {
    return ScriptDescription(
        [](const Overlay::Preset& preset, const SceneTiming& timing, QGraphicsScene* scene) {
            for (const Overlay::Item& element : preset.items)
                TitleHelper::addTimedItem(element, timing, scene);
        },
        {});
}

}  // namespace

ScriptDescription Empty::description() {
    return timedElements();
}

ScriptDescription TitleStandard::description() {
    return timedElements();
}

ScriptDescription CalloutStandard::description() {
    return timedElements();
}

ScriptDescription CalloutAnimated::description() {
    return timedElements();
}

ScriptDescription OneByOne::description() {
    return ScriptDescription(
        [](const Overlay::Preset& preset, const SceneTiming& timing, QGraphicsScene* scene) {
            const double step = ((timing.to - timing.from) / 2) / ((preset.items.size() + 1) * timing.speed);
            SceneTiming nested = timing;
            for (const Overlay::Item& element : preset.items) {
                TitleHelper::addTimedItem(element, nested, scene);
                nested.from = int(nested.from + step);
                nested.to = int(nested.to - step);
            }
        },
        {});
}

}  // namespace Script
