#include "logic/Film/FilmBaseController.h"

#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <algorithm>
#include <map>

namespace {

using ClipView = Message::View<Timeline::Clip>;
using TimelineView = Message::View<Timeline::Object>;
using FilmView = Message::View<Film::Object>;

// The clips of `a` that `b` lacks, in address order.
std::vector<const Timeline::Clip*> clipsMissing(const Timeline::Object* a, const Timeline::Object* b) {
    std::vector<const Timeline::Clip*> missing;
    for (const auto& entry : std::as_const(a->clips))
        if (!std::as_const(b->clips).count(entry.first))
            missing.push_back(entry.first);
    return missing;
}

}  // namespace

FilmBaseController::FilmBaseController() : PubSub::Agent("FilmBaseController") {}

FilmBaseController::~FilmBaseController() {
    for (const Timeline::Clip* clip : ownedClips())
        ClipView::doRemove(clip);
}

const Film::Object* FilmBaseController::film() const {
    const auto& films = FilmView::objects;
    return films.empty() ? nullptr : films.begin()->first;
}

std::vector<const Timeline::Clip*> FilmBaseController::ownedClips() const {
    std::vector<const Timeline::Clip*> owned;
    for (const auto& [clip, mutableClip] : ClipView::objects)
        if (mutableClip)
            owned.push_back(clip);
    return owned;
}

std::set<const Timeline::Clip*> FilmBaseController::slavesOf(const Timeline::Clip* master) const {
    std::set<const Timeline::Clip*> slaves;
    if (const Film::Object* f = film())
        for (const auto& [slave, bound] : f->clipBindings)
            if (bound == master)
                slaves.insert(slave);
    return slaves;
}

void FilmBaseController::clipChanged(const Timeline::Clip* clip, const Timeline::Clip* old,
                                     const Timeline::Clip* current) {
    Timeline::View::clipChanged(clip, old, current);
    if (current->type == Timeline::Clip::NoType || !film())
        return;
    for (const Timeline::Clip* slave : slavesOf(clip)) {
        if (!clipIsOwned(slave))
            continue;
        auto chain = clipChange(slave);
        syncChanges(clip, current, &*chain);
    }
}

void FilmBaseController::removed(const Timeline::Clip* clip) {
    const bool owned = clipIsOwned(clip);
    Timeline::Details::ClipViewBase::removed(clip);
    if (owned)
        delete clip;
}

void FilmBaseController::removed(const Timeline::Object* timeline) {
    const bool owned = timelineIsOwned(timeline);
    Timeline::Details::ObjectViewBase::removed(timeline);
    if (owned)
        delete timeline;
}

void FilmBaseController::syncChanges(const Timeline::Object* oldMaster, const Timeline::Object* master,
                                     Timeline::Object* slave) {
    removeDangledSlaves(master, slave);
    syncAddedClips(oldMaster, master, slave);
    syncRemovedClips(oldMaster, master, slave);
    syncSlavesPositions(master, slave);
}

void FilmBaseController::processChanges(const Timeline::Object*, Timeline::Object* slave) {
    arrangeTrack(TrackTypes::MainVideo, slave);
    arrangeTrack(TrackTypes::MainAudio, slave);
}

void FilmBaseController::syncChanges(const Timeline::Clip*, const Timeline::Clip* current, Timeline::Clip* slave) {
    // The beats are the analysis' own: a master without them leaves the
    // slave's.
    const BeatDetection::Object* rhythm = slave->rhythm;
    *slave = *current;
    if (!slave->rhythm)
        slave->rhythm = rhythm;
}

void FilmBaseController::followMaster(const Timeline::Object* timeline, const Timeline::Object* old,
                                      const Timeline::Object* current) {
    const Film::Object* f = film();
    if (!f)
        return;
    const auto binding = f->timelineBindings.find(timeline);
    if (binding == f->timelineBindings.end() || !binding->second || !timelineIsOwned(binding->second))
        return;
    const Timeline::Object* slaveTimeline = binding->second;
    {
        auto chain = timelineChange(slaveTimeline);
        syncChanges(old, current, &*chain);
        processChanges(slaveTimeline, &*chain);
    }
    releaseDropped();
}

void FilmBaseController::removeDangledSlaves(const Timeline::Object* master, Timeline::Object* slave) {
    const Film::Object* f = film();
    if (!f)
        return;
    std::set<const Timeline::Clip*> clips;
    for (const auto& entry : std::as_const(slave->clips))
        clips.insert(entry.first);
    for (const Timeline::Clip* clip : clips) {
        const auto binding = f->clipBindings.find(clip);
        if (binding == f->clipBindings.end() || !binding->second)
            continue;
        const auto masterTiming = std::as_const(master->clips).find(binding->second);
        if (masterTiming != std::as_const(master->clips).end())
            slave->clips.at(clip).sourceDuration = masterTiming->second.sourceDuration;
        else
            dropSlaves(slave, {clip});
    }
}

void FilmBaseController::syncAddedClips(const Timeline::Object* oldMaster, const Timeline::Object* master,
                                        Timeline::Object* slave) {
    if (!film())
        return;
    for (const Timeline::Clip* clip : clipsMissing(master, oldMaster)) {
        Timeline::Clip* copy = addCopy(clip);
        FilmView::change(film())->clipBindings[copy] = clip;
        slave->clips[copy] = master->clips.at(clip);
    }
}

void FilmBaseController::syncRemovedClips(const Timeline::Object* oldMaster, const Timeline::Object* master,
                                          Timeline::Object* slave) {
    for (const Timeline::Clip* clip : clipsMissing(oldMaster, master)) {
        const std::set<const Timeline::Clip*> slaves = slavesOf(clip);
        if (!slaves.empty())
            dropSlaves(slave, {slaves.begin(), slaves.end()});
    }
}

void FilmBaseController::syncSlavesPositions(const Timeline::Object* master, Timeline::Object* slave) {
    for (const auto& [clip, masterTiming] : std::as_const(master->clips)) {
        std::vector<const Timeline::Clip*> pieces;
        for (const Timeline::Clip* piece : slavesOf(clip))
            if (std::as_const(slave->clips).count(piece))
                pieces.push_back(piece);
        std::stable_sort(pieces.begin(), pieces.end(), [slave](const Timeline::Clip* a, const Timeline::Clip* b) {
            return slave->clips.at(a).sourcePosition < slave->clips.at(b).sourcePosition;
        });
        long long t = masterTiming.timestamp;
        for (const Timeline::Clip* piece : pieces) {
            Timeline::ClipTiming& timing = slave->clips.at(piece);
            timing.timestamp = t;
            t += timing.duration;
        }
    }
}

Timeline::Clip* FilmBaseController::addCopy(const Timeline::Clip* clip) {
    auto* copy = new Timeline::Clip(*clip);
    ClipView::doAdd(copy, true);
    return copy;
}

void FilmBaseController::dropSlaves(Timeline::Object* slave, const std::vector<const Timeline::Clip*>& clips) {
    for (const Timeline::Clip* clip : clips) {
        slave->clips.erase(clip);
        dropped_.push_back(clip);
    }
    if (const Film::Object* f = film()) {
        auto chain = FilmView::change(f);
        for (const Timeline::Clip* clip : clips)
            chain->clipBindings.erase(clip);
    }
}

void FilmBaseController::releaseDropped() {
    std::vector<const Timeline::Clip*> dropped;
    dropped.swap(dropped_);
    std::sort(dropped.begin(), dropped.end());
    dropped.erase(std::unique(dropped.begin(), dropped.end()), dropped.end());
    for (const Timeline::Clip* clip : dropped) {
        if (!clipIsOwned(clip))
            continue;
        const Timeline::Object* timeline = timelineOf(clip);
        if (timeline && std::as_const(timeline->clips).count(clip))
            continue;
        ClipView::doRemove(clip);
    }
}

void arrangeTrack(TrackTypes::TrackType track, Timeline::Object* timeline) {
    long long t = 0;
    for (const auto& [start, clip] : timeline->trackTiming(track)) {
        Timeline::ClipTiming& timing = timeline->clips.at(clip);
        timing.timestamp = t;
        t += timing.duration;
    }
}
