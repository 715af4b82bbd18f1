// The timeline controller's batch of added files: the file add request,
// the reactions to opened and failed files, the batch step that builds and
// places the clips, and cancelling.
#include "logic/Timeline/ClipBuilder.h"
#include "logic/Timeline/ClipEngine.h"
#include "logic/Timeline/CpstEngine.h"
#include "logic/Timeline/FileEngine.h"
#include "logic/Timeline/ProgressEngine.h"
#include "logic/Timeline/SelectionEngine.h"
#include "logic/Timeline/SourceProvider.h"
#include "logic/Timeline/StabEngine.h"

#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>

#include <glog/logging.h>

#include <algorithm>
#include <set>
#include <vector>

namespace Timeline {

namespace {

template <class Items, class Item>
bool contains(const Items& items, const Item& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// A start on the main video track snaps to the start of the clip at or
// after it, or to the track's end.
long long snapToMainStart(const Timeline::Object& timeline, long long p) {
    const Timeline::Object::TrackTiming main = timeline.trackTiming(TrackTypes::MainVideo);
    const auto at = main.lower_bound(p);
    return at != main.end() ? at->first : timeline.trackDuration(main);
}

}  // namespace

void Controller::notify(const FileAddRequest& request) {
    const Timeline::Object* timeline = request.object;
    if (!timelineIsOwned(timeline))
        return;
    const Media::File* file = addPendingFile(timeline, request.path);
    if (request.track != TrackTypes::None)
        requestedTracks[file] = {request.track, 0};
    requestedPositions[file] = request.position;
}

void Controller::fileOpened(const Media::File* file) {
    if (contains(pendingFiles, file))
        clipAddScheduler.schedule();
    if (stabEngine->awaits(file))
        stabUpdateScheduler.schedule();
    // Clips that were there before their file opened get their sources now.
    std::vector<const Timeline::Clip*> users;
    if (const auto found = fileUsers.find(file); found != fileUsers.end())
        users.assign(found->second.begin(), found->second.end());
    for (const Timeline::Clip* clip : users) {
        const Timeline::Object* timeline = clip->timeline;
        if (!timeline)
            continue;
        const auto timing = timeline->clips.find(clip);
        if (timing == timeline->clips.end())
            continue;
        const CpstEngine* engine = cpstEngineOf(timeline);
        sourceProvider->provideSource(clip, timing->second, engine ? engine->composition() : nullptr);
        awaitingFiles.insert(timeline);
    }
}

void Controller::fileFailed(const Media::File* file) {
    if (contains(pendingFiles, file))
        clipAddScheduler.schedule();
    stabEngine->drop(file);
}

void Controller::invalidateOpenedCompositions() {
    for (auto timeline = awaitingFiles.begin(); timeline != awaitingFiles.end();) {
        if (opensFiles(*timeline)) {
            ++timeline;
            continue;
        }
        invalidateComposition(*timeline);
        timeline = awaitingFiles.erase(timeline);
    }
}

bool Controller::opensFiles(const Timeline::Object* timeline) const {
    return std::any_of(fileUsers.begin(), fileUsers.end(), [&](const auto& entry) {
        return !entry.second.empty() && entry.first->isOpening && fileEngine->records(entry.first, timeline);
    });
}

void Controller::notify(const ChangeStabilizationRequest& request) { stabEngine->request(request); }

void Controller::scheduledStabilizedClipUpdate() { stabEngine->update(); }

void Controller::cancelFiles() {
    const std::vector<const Media::File*> files = pendingFiles;
    for (const Media::File* file : files)
        fileEngine->removeFile(file);
    pendingFiles.clear();
    requestedTracks.clear();
    requestedPositions.clear();
    filesToSelect.clear();
}

void Controller::scheduledClipAdd() {
    const int total = static_cast<int>(pendingFiles.size());
    const int done = static_cast<int>(
        std::count_if(pendingFiles.begin(), pendingFiles.end(), [](const Media::File* f) { return !f->isOpening; }));
    if (total > 0)
        progressEngine->updateProgress(total, done);
    if (done != total)
        return;

    // Each file goes to the timeline it was asked for, in request order;
    // failed files and files of timelines that went are dropped.
    std::vector<const Timeline::Object*> timelines;
    std::map<const Timeline::Object*, std::vector<const Media::File*>> filesOf;
    for (const Media::File* file : pendingFiles) {
        const Timeline::Object* timeline = fileEngine->timelineOf(file);
        if (file->isFailed || !timeline || !timelineIsOwned(timeline))
            continue;
        if (!filesOf.count(timeline))
            timelines.push_back(timeline);
        filesOf[timeline].push_back(file);
    }
    const auto positions = std::move(requestedPositions);
    const auto tracks = std::move(requestedTracks);
    const auto selecting = std::move(filesToSelect);
    pendingFiles.clear();
    requestedPositions.clear();
    requestedTracks.clear();
    filesToSelect.clear();

    for (const Timeline::Object* timeline : timelines) {
        Timeline::Object wanted(*timeline);
        std::map<TrackTypes::TrackType, long long> next;
        std::vector<const Timeline::Clip*> selected;
        for (const Media::File* file : filesOf.at(timeline)) {
            const auto asked = tracks.find(file);
            const auto at = positions.find(file);
            const long long position = at == positions.end() ? -1 : at->second;
            FileProduct product =
                buildClipsFromFile(timeline->width, timeline->height, file,
                                   asked == tracks.end() ? TrackPlace(TrackTypes::None, 0) : asked->second,
                                   fileEngine->presetOf(file));

            std::vector<const Timeline::Clip*> made;
            long long last = -1;
            const auto place = [&](ClipDescription& entry, bool video) {
                Timeline::ClipTiming& timing = entry.timing;
                const TrackTypes::TrackType track = timing.track;
                entry.clip->timeline = timeline;
                long long p = 0;
                if (next.count(track))
                    p = next.at(track);
                else if (position >= 0)
                    p = position;
                else
                    p = wanted.trackDuration(wanted.trackTiming(track));
                if (video && p >= 0 && track == TrackTypes::MainVideo)
                    p = snapToMainStart(wanted, p);
                long long start = p;
                // A follower takes its main clip's start; without a main
                // clip it is placed as any other clip.
                const bool follows = video ? product.video.size() > 1 && track == TrackTypes::OverlayVideo
                                           : track == TrackTypes::LinkedAudio;
                if (follows && last >= 0)
                    start = last;
                else if (video)
                    last = p;
                timing.timestamp = start;
                wanted.clips[entry.clip] = timing;
                next[track] = start + entry.clip->sourceDuration;
                engage(timeline, entry.clip, wanted);
                made.push_back(entry.clip);
            };
            for (ClipDescription& entry : product.video)
                place(entry, true);
            for (ClipDescription& entry : product.audio)
                place(entry, false);
            for (const auto& [slave, link] : product.links)
                wanted.links[slave] = link;
            for (const Timeline::Clip* clip : made)
                handleClipInserted(&wanted, clip);
            if (contains(selecting, file))
                selected.insert(selected.end(), made.begin(), made.end());
        }
        if (!selected.empty())
            selectionEngine->select(timeline, selected);
        commit(timeline, wanted);
    }
}

}  // namespace Timeline
