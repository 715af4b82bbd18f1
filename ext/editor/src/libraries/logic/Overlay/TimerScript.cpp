#include <logic/Overlay/TimerScript.h>

#include <logic/Overlay/ScriptParts.h>

#include <qtaids/TimeUpdater.h>
#include <titlelayer/PropertyAnimationControlled.h>
#include <titlelayer/TimerItem.h>

#include <QtWidgets/QGraphicsTextItem>

namespace Script {

ScriptDescription Timer::description() {
    return ScriptDescription(
        [](const Overlay::Preset& preset, const SceneTiming& timing, QGraphicsScene* scene) {
            for (const Overlay::Item& element : preset.items) {
                if (element.type != Overlay::Item::Timer)
                    continue;
                QGraphicsObject* item = TitleHelper::addTimedItem(element, timing, scene);
                if (!item)
                    continue;
                TitleHelper::setDefaultTransform(item);
                auto* text = dynamic_cast<QGraphicsTextItem*>(item);
                if (!text)
                    continue;
                TimerItem::Settings settings;
                settings.parse(QString::fromStdString(element.text));
                // The text item owns the updater, so a rebuilt scene takes it along.
                auto* updater = new Korvel::Util::TimeUpdater(settings.startTime, timing.from, timing.to,
                                                              settings.format, text->document(), settings.reverse,
                                                              text);
                auto* clock = TitleHelper::addPropertyAnimation(updater, "currentTime", timing.to - timing.from,
                                                                timing.from, timing.to, QEasingCurve::Linear);
                ScriptParts::wrap(item, clock, timing);
                ScriptParts::show(item, timing);
            }
        },
        {});
}

}  // namespace Script
