#include "logic/Ruler/Controller.h"

#include "logic/Ruler/Engine.h"

#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <type_traits>
#include <vector>

namespace Ruler {

namespace {

using Rulers = Message::View<Ruler::Object>;
using Selections = Message::View<Selection::Set<Timeline::Clip>>;

}  // namespace

Controller::Controller() : PubSub::Agent("Ruler::Controller") {
    Rulers::owner.adder.subscribeAll(Rulers::typeName());
    PubSub::Subscriber<ExcludeClipsBeats>::subscribeAll(Rulers::typeName());
}

Controller::~Controller() = default;

void Controller::notify(const ExcludeClipsBeats& message) {
    excludedClips = message.clips;
    updateScheduler.schedule();
}

void Controller::rulerChanged(const Ruler::Object* current, const Ruler::Object* old) {
    if (current->timeline == old->timeline)
        return;
    // The old timeline stays followed while another ruler shows it.
    bool shown = false;
    for (const auto& entry : Rulers::objects)
        shown = shown || (entry.first != current && entry.first->timeline == old->timeline);
    if (old->timeline && !shown && timelineIsObserved(old->timeline))
        timelineForget(old->timeline);
    if (current->timeline && !timelineIsObserved(current->timeline))
        timelineObserve(current->timeline);
}

void Controller::timelineChanged(const Timeline::Object* current, const Timeline::Object* old) {
    using Clips = std::decay_t<decltype(current->clips)>;
    Clips::forEachDifference(old->clips, current->clips,
                             [&](const Timeline::Clip* clip, const Timeline::ClipTiming* before,
                                 const Timeline::ClipTiming* after) {
                                 if (!before && clip->rhythm)
                                     addEngine(current, clip);
                                 else if (!after)
                                     engines.erase(clip);
                             });
    updateScheduler.schedule();
}

void Controller::timelineRemoved(const Timeline::Object* timeline) {
    // The clips may be gone already: the engines know their timeline.
    for (auto it = engines.begin(); it != engines.end();)
        it = it->second->timeline == timeline ? engines.erase(it) : std::next(it);
}

void Controller::clipChanged(const Timeline::Clip* current, const Timeline::Clip* old) {
    if (current->rhythm && !old->rhythm) {
        if (const Timeline::Object* timeline = timelineOf(current))
            addEngine(timeline, current);
    } else if (!current->rhythm && old->rhythm) {
        engines.erase(current);
    }
    updateScheduler.schedule();
}

void Controller::selectionChanged() { updateScheduler.schedule(); }

void Controller::addEngine(const Timeline::Object* timeline, const Timeline::Clip* clip) {
    if (!engines.count(clip))
        engines.emplace(clip, std::make_shared<Engine>(timeline, clip));
}

void Controller::updateBeats() {
    const Selection::Set<Timeline::Clip>* selection =
        Selections::objects.empty() ? nullptr : Selections::objects.begin()->first;
    std::map<long long, bool> selected, others;
    for (const auto& [clip, engine] : engines) {
        if (excludedClips.count(clip))
            continue;
        engine->selected = selection && selection->items.count(clip) != 0;
        engine->map();
        (engine->selected ? selected : others).insert(engine->beats.begin(), engine->beats.end());
    }
    selected.insert(others.begin(), others.end());

    std::vector<const Ruler::Object*> rulers;
    for (const auto& entry : Rulers::objects)
        if (entry.second)
            rulers.push_back(entry.first);
    for (const Ruler::Object* ruler : rulers)
        Rulers::change(ruler)->beats = selected;
}

}  // namespace Ruler
