#include "logic/Timeline/Controller.h"

#include "logic/Timeline/ClipEngine.h"
#include "logic/Timeline/CpstEngine.h"
#include "logic/Timeline/FileEngine.h"
#include "logic/Timeline/PreviewLinks.h"
#include "logic/Timeline/ProgressEngine.h"
#include "logic/Timeline/SelectionEngine.h"
#include "logic/Timeline/SourceProvider.h"
#include "logic/Timeline/StabEngine.h"

#include <interface/Media/File.h>

#include <glog/logging.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace Timeline {

namespace {

using TimelineView = Message::View<Timeline::Object>;
using ClipView = Message::View<Timeline::Clip>;

// The clips of `wanted` that `current` lacks, in clip order.
std::vector<const Timeline::Clip*> clipsMissingFrom(const Timeline::Object& current,
                                                     const Timeline::Object& wanted) {
    std::vector<const Timeline::Clip*> missing;
    using Clips = decltype(current.clips);
    Clips::forEachDifference(current.clips, wanted.clips, [&](const Timeline::Clip* clip, const auto* had, const auto*) {
        if (!had)
            missing.push_back(clip);
    });
    return missing;
}

template <class Items, class Item>
void eraseValue(Items& items, const Item& item) {
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

}  // namespace

Controller::Controller()
    : PubSub::Agent("Timeline::Controller"),
      previewLinks(std::make_unique<PreviewLinks>()),
      fileEngine(std::make_unique<FileEngine>(*this)),
      selectionEngine(std::make_unique<SelectionEngine>()),
      effectHelper(*this),
      sourceProvider(std::make_unique<SourceProvider>()),
      progressEngine(std::make_unique<ProgressEngine>(*this)),
      stabEngine(std::make_unique<StabEngine>(*this)),
      clipAddScheduler(this, &Controller::scheduledClipAdd, 0),
      cpstLinkScheduler(this, &Controller::scheduledCpstUpdate, 0),
      stabUpdateScheduler(this, &Controller::scheduledStabilizedClipUpdate, 0) {
    ObjectViewBase::owner.adder.subscribeAll(ObjectViewBase::typeName());
}

Controller::~Controller() {
    std::vector<Timeline::Object*> owned;
    for (const auto& [timeline, mutableTimeline] : TimelineView::objects)
        if (mutableTimeline)
            owned.push_back(mutableTimeline);
    for (Timeline::Object* timeline : owned)
        removeRequested(timeline);
    progressEngine.reset();
    stabEngine.reset();
    fileEngine.reset();
    selectionEngine.reset();
    sourceProvider.reset();
}

void Controller::addRequested(Timeline::Object* timeline) {
    subscribe(timeline);
    // The composition first: the clips' ranges are made for it.
    auto& engine = cpstEngines[timeline];
    engine = std::make_unique<CpstEngine>(*this, timeline, *sourceProvider);
    engine->schedule();
    std::vector<const Timeline::Clip*> clips;
    for (const auto& entry : std::as_const(*timeline).clips)
        clips.push_back(entry.first);
    adopt(timeline, withoutClipsOfOthers(std::move(clips), *timeline), *timeline);
    // Links of clips that are not on the timeline go; the rules then only
    // look at the links an edit touches.
    std::vector<const Timeline::Clip*> strays;
    for (const auto& [slave, link] : std::as_const(*timeline).links)
        if (!std::as_const(*timeline).clips.count(slave))
            strays.push_back(slave);
    for (const Timeline::Clip* slave : strays)
        timeline->links.erase(slave);
    baselines.erase(timeline);
    indexes[timeline].sync(*timeline);
    timeline->selection = selectionEngine->provideSelection(timeline);
    TimelineView::addRequested(timeline);
}

void Controller::changeRequested(Timeline::Object* current, Timeline::Object* wanted) {
    processClipsAdded(current, wanted);
    processClipsChanges(current, wanted);
    selectionEngine->verify(current, wanted);
    // Leaves the state before the change in `wanted`.
    TimelineView::changeRequested(current, wanted);
    applied(current);
    processClipsRemoved(wanted, current);
}

void Controller::removeRequested(Timeline::Object* timeline) {
    Timeline::Object old(*timeline);
    TimelineView::removeRequested(timeline);
    unsubscribe(timeline);
    timeline->selection = nullptr;
    selectionEngine->destroySelection(timeline);
    timeline->composition = nullptr;
    // The composition goes before the clips: their ranges leave with it.
    cpstEngines.erase(timeline);
    timeline->clips.clear();
    timeline->links.clear();
    indexes.erase(timeline);
    baselines.erase(timeline);
    const Timeline::Object empty;
    processClipsRemoved(&old, &empty);

    const auto requestedFor = [&](const Media::File* file) { return fileEngine->records(file, timeline); };
    std::vector<const Media::File*> dropped;
    std::copy_if(pendingFiles.begin(), pendingFiles.end(), std::back_inserter(dropped), requestedFor);
    for (const Media::File* file : dropped) {
        eraseValue(pendingFiles, file);
        eraseValue(filesToSelect, file);
        requestedPositions.erase(file);
        requestedTracks.erase(file);
    }
    stabEngine->forget(timeline);
    fileEngine->removeFiles(timeline);
    awaitingFiles.erase(timeline);
    delete timeline;
}

void Controller::changeRequested(Timeline::Clip* current, Timeline::Clip* wanted) {
    const auto engine = clipEngines.find(current);
    if (engine == clipEngines.end()) {
        ClipView::changeRequested(current, wanted);
        return;
    }
    engine->second->changeRequested(current, wanted);
}

void Controller::timelineChanged(const Timeline::Object* timeline, const Timeline::Object* before,
                                 const Timeline::Object* after) {
    Timeline::View::timelineChanged(timeline, before, after);
    CpstEngine* engine = cpstEngineOf(timeline);
    if (!engine || !before || !after)
        return;
    // A link decides a clip's linked audio and its level in the composition.
    if (before->clips != after->clips || before->links != after->links || before->hiddenTracks != after->hiddenTracks ||
        before->mutedTracks != after->mutedTracks)
        engine->update();
}

void Controller::invalidateComposition(const Timeline::Object* timeline) {
    if (CpstEngine* engine = cpstEngineOf(timeline))
        engine->schedule();
}

Controller::CpstEngine* Controller::cpstEngineOf(const Timeline::Object* timeline) const {
    const auto found = cpstEngines.find(timeline);
    return found == cpstEngines.end() ? nullptr : found->second.get();
}

void Controller::scheduledCpstUpdate() {
    std::vector<std::pair<const Timeline::Object*, const Composition::Object*>> relinked;
    for (const auto& [timeline, engine] : cpstEngines) {
        const Composition::Object* composition = engine->isEmpty() ? nullptr : engine->composition();
        if (timeline->composition != composition)
            relinked.emplace_back(timeline, composition);
    }
    for (const auto& [timeline, composition] : relinked) {
        Timeline::Object wanted(*timeline);
        wanted.composition = composition;
        commit(timeline, wanted);
    }
}

void Controller::removeRequested(Timeline::Clip* clip) {
    LOG(WARNING) << "A clip leaves only with a change of its timeline; its remove request is ignored";
}

std::vector<const Timeline::Clip*> Controller::withoutClipsOfOthers(std::vector<const Timeline::Clip*> joining,
                                                                   Timeline::Object& wanted) const {
    const auto ofOthers = [&](const Timeline::Clip* clip) { return clipEngines.count(clip) != 0; };
    for (const Timeline::Clip* clip : joining) {
        if (!ofOthers(clip))
            continue;
        LOG(WARNING) << "A clip of another timeline cannot join this one; it stays where it is";
        wanted.clips.erase(clip);
        wanted.links.erase(clip);
    }
    joining.erase(std::remove_if(joining.begin(), joining.end(), ofOthers), joining.end());
    return joining;
}

void Controller::processClipsAdded(const Timeline::Object* current, Timeline::Object* wanted) {
    adopt(current, withoutClipsOfOthers(clipsMissingFrom(*current, *wanted), *wanted), *wanted);
}

void Controller::adopt(const Timeline::Object* timeline, const std::vector<const Timeline::Clip*>& clips,
                       const Timeline::Object& timings) {
    std::vector<ClipEngine*> engines;
    engines.reserve(clips.size());
    for (const Timeline::Clip* clip : clips)
        engines.push_back(&enlist(timeline, clip));
    // Every range is registered before the first clip is announced: a
    // preview made for one on its way in reaches its engine.
    previewLinks->publish();
    std::vector<Media::File*> files;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const Timeline::Clip* clip = clips[i];
        engines[i]->initClip(clip, timings);
        // The media controller takes the file over with the add.
        auto* file = const_cast<Media::File*>(clip->file);
        if (file && !fileEngine->records(file, timeline) && std::find(files.begin(), files.end(), file) == files.end())
            files.push_back(file);
    }
    for (Media::File* file : files)
        fileEngine->addFile(file, timeline);
}

void Controller::processClipsRemoved(const Timeline::Object* old, const Timeline::Object* now) {
    const std::vector<const Timeline::Clip*> gone = clipsMissingFrom(*now, *old);
    sourceProvider->unlinkSources(gone);
    for (const Timeline::Clip* clip : gone)
        cleanup(clip);
    previewLinks->publish();
}

Controller::ClipEngine& Controller::engage(const Timeline::Object* timeline, const Timeline::Clip* clip,
                                           const Timeline::Object& timings) {
    ClipEngine& engine = enlist(timeline, clip);
    previewLinks->publish();
    engine.initClip(clip, timings);
    return engine;
}

Controller::ClipEngine& Controller::enlist(const Timeline::Object* timeline, const Timeline::Clip* clip) {
    auto& engine = clipEngines[clip];
    engine = std::make_unique<ClipEngine>(*this, timeline);
    if (clip->file)
        fileUsers[clip->file].insert(clip);
    return *engine;
}

void Controller::cleanup(const Timeline::Clip* clip) {
    const auto found = clipEngines.find(clip);
    if (found == clipEngines.end())
        return;
    const Media::File* file = clip->file;
    {
        // Deleting the engine removes and deletes the clip; the map no
        // longer lists it while the removal is announced.
        const std::unique_ptr<ClipEngine> engine = std::move(found->second);
        clipEngines.erase(found);
    }
    if (file) {
        fileUsers[file].erase(clip);
        cleanup(file);
    }
}

void Controller::cleanup(const Media::File* file) {
    const auto users = fileUsers.find(file);
    if (users != fileUsers.end() && !users->second.empty())
        return;
    if (users != fileUsers.end())
        fileUsers.erase(users);
    fileEngine->removeFile(file);
    // A file that goes while it opens leaves the others waiting for none.
    invalidateOpenedCompositions();
}

void Controller::moveFileUse(const Timeline::Clip* clip, const Media::File* from, const Media::File* to) {
    if (to)
        fileUsers[to].insert(clip);
    if (from) {
        fileUsers[from].erase(clip);
        cleanup(from);
    }
}

void Controller::commit(const Timeline::Object* timeline, Timeline::Object& wanted) {
    Timeline::Object* owned = timelineOwnerPointer(timeline);
    selectionEngine->verify(timeline, &wanted);
    // Leaves the state before the change in `wanted`.
    TimelineView::changeRequested(owned, &wanted);
    applied(timeline);
    processClipsRemoved(&wanted, owned);
}

const ClipIndex& Controller::applied(const Timeline::Object* timeline) {
    static const ClipIndex none;
    const auto index = indexes.find(timeline);
    if (index == indexes.end())
        return none;
    index->second.sync(*timeline);
    return index->second;
}

TrackTypes::TrackType Controller::currentTrack(const Timeline::Clip* clip) {
    if (!clip->timeline)
        return TrackTypes::None;
    const auto found = clip->timeline->clips.find(clip);
    return found == clip->timeline->clips.end() ? TrackTypes::None : found->second.track;
}

}  // namespace Timeline
