#include "logic/Film/FilmAnalyze.h"

#include <logic/Analysis/BeatDetectionHelper.h>
#include <logic/Analysis/SceneDetectionHelper.h>

#include <interface/BeatDetection/Object.h>
#include <interface/Media/File.h>
#include <interface/Media/View.h>
#include <interface/Timeline/Object.h>

#include <iterator>
#include <set>
#include <vector>

namespace {

using TimelineView = Message::View<Timeline::Object>;
using FilmView = Message::View<Film::Object>;

bool inProcess(const AbstractAnalyzeHelper& helper) {
    return helper.state < Progress::Failed;
}

}  // namespace

// Drops the analyses of files that are removed or fail.
class FilmAnalyze::FileWatcher : public Media::View<Media::File> {
public:
    explicit FileWatcher(FilmAnalyze& owner) : PubSub::Agent("FileWaiter"), owner_(owner) {}
    void watch(const Media::File* file) {
        if (!fileIsObserved(file))
            fileObserve(file);
    }
    void fileRemoved(const Media::File* file) override { owner_.cleanup(file); }
    void fileFailed(const Media::File* file) override { owner_.cleanup(file); }

private:
    FilmAnalyze& owner_;
};

FilmAnalyze::FilmAnalyze(const Timeline::Object* import, const Film::Object* film)
    : PubSub::Agent("FilmAnalyze"),
      import_(import),
      watcher_(std::make_unique<FileWatcher>(*this)),
      progressScheduler_(this, &FilmAnalyze::updateProgress, 100),
      buildScheduler_(this, &FilmAnalyze::build, 0) {
    filmObserve(film);
    analyzed_ = new Timeline::Object;
    TimelineView::doAdd(analyzed_, true);
    timelineObserve(import);
    FilmView::change(film)->timelineBindings[import] = analyzed_;
}

FilmAnalyze::~FilmAnalyze() {
    timelineForget(import_);
    TimelineView::doRemove(analyzed_);
    analyzed_ = nullptr;
    scenes_.clear();
    beats_.clear();
    watcher_.reset();
}

bool FilmAnalyze::inProcess() const {
    if (!analyzed_)
        return false;
    for (const auto& entry : scenes_)
        if (::inProcess(*entry.second))
            return true;
    for (const auto& entry : beats_)
        if (::inProcess(*entry.second))
            return true;
    return false;
}

const Timeline::Clip* FilmAnalyze::clipOfFile(const Media::File* file) const {
    for (const auto& entry : std::as_const(import_->clips))
        if (entry.first->file == file)
            return entry.first;
    return nullptr;
}

void FilmAnalyze::watch(const Media::File* file, AbstractAnalyzeHelper* helper) {
    connect(helper, &AbstractAnalyzeHelper::stateChanged, this, [this] { buildScheduler_.schedule(); });
    connect(helper, &AbstractAnalyzeHelper::stateChanged, this, [this] { progressScheduler_.schedule(); });
    connect(helper, &AbstractAnalyzeHelper::progress, this, [this] { progressScheduler_.schedule(); });
    watcher_->watch(file);
}

void FilmAnalyze::clipAdded(const Timeline::Clip* clip) {
    FilmBaseController::clipAdded(clip);
    if (clipIsOwned(clip) || !clip->file)
        return;
    const Media::File* file = clip->file;
    if (clip->type == Timeline::Clip::Video && !scenes_.count(file)) {
        auto helper = std::make_shared<SceneDetectionHelper>(file->path ? *file->path : Types::String(),
                                                             SCENE_THRESHOLD, MIN_SCENE, MAX_SCENE);
        watch(file, helper.get());
        scenes_[file] = std::move(helper);
    } else if (clip->type == Timeline::Clip::Audio && !beats_.count(file)) {
        const auto timing = import_->clips.find(clip);
        if (timing != import_->clips.end() && timing->second.track == TrackTypes::LinkedAudio)
            return;
        auto helper = std::make_shared<BeatDetectionHelper>(file->path ? *file->path : Types::String(), nullptr);
        watch(file, helper.get());
        beats_[file] = std::move(helper);
    }
    progressScheduler_.schedule();
}

void FilmAnalyze::clipChanged(const Timeline::Clip* clip) {
    if (clipIsOwned(clip))
        return;
    if (clip->broken && clip->file)
        cleanup(clip->file);
    startReady();
}

void FilmAnalyze::startReady() {
    for (const auto& entry : scenes_) {
        const Timeline::Clip* clip = clipOfFile(entry.first);
        if (!clip || !clip->preview)
            return;
    }
    for (const auto& entry : beats_) {
        const Timeline::Clip* clip = clipOfFile(entry.first);
        if (!clip || !clip->file || !clip->file->isOpened)
            return;
    }
    // Copies: starting may report at once, which may change the maps.
    const auto scenes = scenes_;
    const auto beats = beats_;
    for (const auto& entry : scenes)
        if (entry.second->state == Progress::NotStarted)
            entry.second->start();
    for (const auto& entry : beats)
        if (entry.second->state == Progress::NotStarted)
            entry.second->start();
}

void FilmAnalyze::cleanup(const Media::File* file) {
    scenes_.erase(file);
    beats_.erase(file);
}

void FilmAnalyze::updateProgress() {
    long long weighted = 0;
    long long total = 0;
    const auto add = [&](const auto& analyses) {
        for (const auto& [file, helper] : analyses) {
            weighted += file->length * helper->percentage;
            total += file->length;
        }
    };
    add(scenes_);
    add(beats_);
    emit progressChanged(total == 0 ? 100 : static_cast<int>(weighted / total));
}

void FilmAnalyze::timelineChanged(const Timeline::Object* timeline, const Timeline::Object* old,
                                  const Timeline::Object* current) {
    FilmBaseController::timelineChanged(timeline, old, current);
    followMaster(timeline, old, current);
}

void FilmAnalyze::syncChanges(const Timeline::Object* oldMaster, const Timeline::Object* master,
                              Timeline::Object* slave) {
    removeDangledSlaves(master, slave);
    syncRemovedClips(oldMaster, master, slave);
    syncSlavesPositions(master, slave);
}

void FilmAnalyze::clipRemoved(const Timeline::Clip* clip) {
    FilmBaseController::clipRemoved(clip);
    if (clipIsOwned(clip))
        rhythms_.erase(clip);
}

void FilmAnalyze::build() {
    if (!import_ || !analyzed_ || inProcess())
        return;
    const Film::Object* f = film();
    if (!f)
        return;
    {
        auto timeline = timelineChange(analyzed_);
        auto edited = FilmView::change(f);
        // The clips made earlier of an import clip leave with their bindings.
        const auto dropEarlier = [&](const Timeline::Clip* master) {
            const std::set<const Timeline::Clip*> earlier = slavesOf(master);
            for (const Timeline::Clip* clip : earlier) {
                timeline->clips.erase(clip);
                edited->clipBindings.erase(clip);
                releaseLater(clip);
            }
        };
        for (const auto& [file, helper] : scenes_) {
            const Timeline::Clip* master = clipOfFile(file);
            if (!master)
                continue;
            const Timeline::ClipTiming timing = import_->clips.at(master);
            std::set<long long> cuts = helper->sceneTimes();
            cuts.insert(master->sourceDuration);
            dropEarlier(master);

            std::vector<Timeline::ClipTiming> pieces;
            long long from = 0;
            for (const long long cut : cuts) {
                if (cut <= 0 || cut > master->sourceDuration)
                    continue;
                Timeline::ClipTiming piece = timing;
                piece.timestamp = timing.timestamp + from;
                piece.sourcePosition = from;
                piece.duration = cut - from;
                pieces.push_back(piece);
                from = cut;
            }
            if (pieces.size() >= 2 && pieces.back().duration < MIN_SCENE) {
                const long long rest = pieces.back().duration;
                pieces.pop_back();
                pieces.back().duration += rest;
            }
            for (const Timeline::ClipTiming& piece : pieces) {
                auto* clip = new Timeline::Clip(*master);
                timeline->clips[clip] = piece;
                Message::View<Timeline::Clip>::doAdd(clip, true);
                edited->clipBindings[clip] = master;
            }
        }
        for (const auto& [file, helper] : beats_) {
            const Timeline::Clip* master = clipOfFile(file);
            if (!master)
                continue;
            const Timeline::ClipTiming timing = import_->clips.at(master);
            dropEarlier(master);
            auto* clip = new Timeline::Clip(*master);
            std::unique_ptr<BeatDetection::Object> rhythm(helper->rhythmObject());
            clip->rhythm = rhythm.get();
            rhythms_[clip] = std::move(rhythm);
            timeline->clips[clip] = timing;
            Message::View<Timeline::Clip>::doAdd(clip, true);
            edited->clipBindings[clip] = master;
        }
        scenes_.clear();
        beats_.clear();
        // The film's change commits first, then the timeline's.
    }
    releaseDropped();
}
