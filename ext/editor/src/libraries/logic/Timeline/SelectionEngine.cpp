#include "logic/Timeline/SelectionEngine.h"

#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <vector>

namespace Timeline {

namespace {

// The first clip on the linked audio track whose link names `clip`.
const Timeline::Clip* linkedAudioOf(const Timeline::Clip* clip) {
    const Timeline::Object* timeline = clip->timeline;
    if (!timeline)
        return nullptr;
    for (const auto& [slave, link] : timeline->links) {
        if (link.master != clip)
            continue;
        const auto timing = timeline->clips.find(slave);
        if (timing != timeline->clips.end() && timing->second.track == TrackTypes::LinkedAudio)
            return slave;
    }
    return nullptr;
}

}  // namespace

Controller::SelectionEngine::SelectionEngine() : PubSub::Agent("Timeline::Controller") {}

Controller::SelectionEngine::~SelectionEngine() {
    for (const auto& entry : sets_)
        delete entry.second;
}

const Selection::Set<Timeline::Clip>* Controller::SelectionEngine::provideSelection(const Timeline::Object* timeline) {
    const auto found = sets_.find(timeline);
    if (found != sets_.end())
        return found->second;
    auto* set = new Selection::Set<Timeline::Clip>;
    sets_[timeline] = set;
    doAdd(set, true);
    return set;
}

void Controller::SelectionEngine::verify(const Timeline::Object* current, Timeline::Object* wanted) {
    wanted->selection = current->selection;
    const Selection::Set<Timeline::Clip>* set = wanted->selection;
    if (!set || !selectionIsOwned(set))
        return;
    std::vector<const Timeline::Clip*> gone;
    for (const Timeline::Clip* clip : set->items)
        if (!wanted->clips.count(clip))
            gone.push_back(clip);
    if (gone.empty())
        return;
    auto chain = change(set);
    for (const Timeline::Clip* clip : gone)
        chain->items.erase(clip);
}

void Controller::SelectionEngine::select(const Timeline::Object* timeline,
                                         const std::vector<const Timeline::Clip*>& clips) {
    const auto found = sets_.find(timeline);
    if (found == sets_.end() || clips.empty())
        return;
    auto chain = change(found->second);
    chain->items.insert(clips.begin(), clips.end());
}

void Controller::SelectionEngine::destroySelection(const Timeline::Object* timeline) {
    const auto found = sets_.find(timeline);
    if (found == sets_.end())
        return;
    Selection::Set<Timeline::Clip>* set = found->second;
    sets_.erase(found);
    doRemove(set);
    delete set;
}

void Controller::SelectionEngine::changeRequested(Selection::Set<Timeline::Clip>* current,
                                                  Selection::Set<Timeline::Clip>* wanted) {
    const std::set<const Timeline::Clip*> chosen = wanted->items;
    for (const Timeline::Clip* clip : chosen)
        if (const Timeline::Clip* audio = linkedAudioOf(clip))
            wanted->items.insert(audio);
    Selection::View<Timeline::Clip>::changeRequested(current, wanted);
}

}  // namespace Timeline
