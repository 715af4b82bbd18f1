#include "logic/Timeline/SelectionEngine.h"

#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <map>
#include <set>
#include <vector>

namespace Timeline {

namespace {

// For each clip of `clips`, the first clip on the linked audio track whose
// link names it.
std::vector<const Timeline::Clip*> linkedAudioOf(const std::set<const Timeline::Clip*>& clips) {
    std::map<const Timeline::Object*, std::map<const Timeline::Clip*, const Timeline::Clip*>> found;
    for (const Timeline::Clip* clip : clips)
        if (clip->timeline)
            found[clip->timeline][clip] = nullptr;
    std::vector<const Timeline::Clip*> audio;
    for (auto& [timeline, masters] : found)
        for (const auto& [slave, link] : timeline->links) {
            const auto master = masters.find(link.master);
            if (master == masters.end() || master->second)
                continue;
            const auto timing = timeline->clips.find(slave);
            if (timing != timeline->clips.end() && timing->second.track == TrackTypes::LinkedAudio) {
                master->second = slave;
                audio.push_back(slave);
            }
        }
    return audio;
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
    decltype(current->clips)::forEachDifference(
        current->clips, wanted->clips, [&](const Timeline::Clip* clip, const ClipTiming*, const ClipTiming* after) {
            if (!after && set->items.count(clip))
                gone.push_back(clip);
        });
    const auto outside = outside_.find(set);
    if (outside != outside_.end()) {
        for (const Timeline::Clip* clip : outside->second)
            if (!wanted->clips.count(clip) && set->items.count(clip))
                gone.push_back(clip);
        outside_.erase(outside);
    }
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
    outside_.erase(set);
    doRemove(set);
    delete set;
}

void Controller::SelectionEngine::changeRequested(Selection::Set<Timeline::Clip>* current,
                                                  Selection::Set<Timeline::Clip>* wanted) {
    for (const Timeline::Clip* audio : linkedAudioOf(wanted->items))
        wanted->items.insert(audio);
    for (const auto& [timeline, set] : sets_) {
        if (set != current)
            continue;
        for (const Timeline::Clip* clip : wanted->items)
            if (!current->items.count(clip) && !timeline->clips.count(clip))
                outside_[set].insert(clip);
    }
    Selection::View<Timeline::Clip>::changeRequested(current, wanted);
}

}  // namespace Timeline
