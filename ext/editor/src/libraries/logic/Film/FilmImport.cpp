#include "logic/Film/FilmImport.h"

#include "logic/Film/FilmImportEngine.h"

#include <interface/Media/File.h>
#include <interface/Timeline/Object.h>

#include <glog/logging.h>

#include <algorithm>
#include <utility>

namespace {

using TimelineView = Message::View<Timeline::Object>;
using FilmView = Message::View<Film::Object>;
using StripLinks = Connection::View<Timeline::Clip, FilmStrip::Object>;

bool isOnTrack(const Timeline::Object* timeline, const Timeline::Clip* clip, TrackTypes::TrackType track) {
    const auto timing = timeline->clips.find(clip);
    return timing != timeline->clips.end() && timing->second.track == track;
}

}  // namespace

FilmImport::FilmImport(const Film::Object* film)
    : PubSub::Agent("FilmImport"), addScheduler_(this, &FilmImport::scheduledClipAdd, 0) {
    timeline_ = new Timeline::Object;
    TimelineView::doAdd(timeline_, true);
    filmObserve(film);
    static_cast<PubSub::Details::SubscriberBase*>(this)->subscribe(timeline_);
}

FilmImport::~FilmImport() {
    {
        auto chain = timelineChange(timeline_);
        chain->clips.clear();
        chain->links.clear();
    }
    while (!engines_.empty()) {
        std::unique_ptr<Engine> engine = std::move(engines_.begin()->second);
        engines_.erase(engines_.begin());
    }
    static_cast<PubSub::Details::SubscriberBase*>(this)->unsubscribe(timeline_);
    TimelineView::doRemove(timeline_);
}

void FilmImport::notify(const Film::VideoAddRequest& request) {
    pending_.emplace_back(request.file, request.position, Timeline::Clip::Video);
    addScheduler_.schedule();
}

void FilmImport::notify(const Film::AudioAddRequest& request) {
    pending_.emplace_back(request.file, -1, Timeline::Clip::Audio);
    addScheduler_.schedule();
}

void FilmImport::scheduledClipAdd() {
    if (adding_ > 0)
        return;
    ++adding_;
    std::vector<const Timeline::Clip*> order;
    for (const TrackTypes::TrackType track : {TrackTypes::MainVideo, TrackTypes::MainAudio})
        for (const auto& entry : timeline_->trackTiming(track))
            order.push_back(entry.second);

    std::vector<Engine*> added;
    {
        auto chain = timelineChange(timeline_);
        for (const auto& [path, position, type] : pending_) {
            auto engine = std::make_unique<Engine>(*this, path, type);
            const Timeline::Clip* clip = engine->clip();
            const bool inside = position >= 0 && static_cast<std::size_t>(position) <= order.size();
            order.insert(inside ? order.begin() + position : order.end(), clip);
            added.push_back(engine.get());
            engines_[clip] = std::move(engine);

            Timeline::ClipTiming timing;
            timing.track = type == Timeline::Clip::Video ? TrackTypes::MainVideo : TrackTypes::MainAudio;
            timing.sourceDuration = timing.duration = Timeline::Clip::DEFAULT_IMAGE_CLIP_DURATION;
            chain->clips[clip] = timing;
        }
        pending_.clear();
        for (std::size_t i = 0; i < order.size(); ++i)
            chain->clips.at(order[i]).timestamp = static_cast<long long>(i);
        processChanges(timeline_, &*chain);
    }
    // Files open once their clips stand on the timeline: an open file may
    // be reported at once.
    for (Engine* engine : added)
        engine->open();
    --adding_;
}

void FilmImport::changeRequested(Timeline::Object* current, Timeline::Object* edited) {
    std::vector<Engine*> added;
    for (const auto& [clip, timing] : std::as_const(edited->clips)) {
        if (std::as_const(current->clips).count(clip) || engines_.count(clip))
            continue;
        if (clip->type != Timeline::Clip::Video && clip->type != Timeline::Clip::Audio)
            continue;
        auto engine = std::make_unique<Engine>(*this, clip);
        added.push_back(engine.get());
        engines_[clip] = std::move(engine);
    }
    for (const auto& [clip, timing] : std::as_const(current->clips)) {
        if (timing.track != TrackTypes::MainVideo || std::as_const(edited->clips).count(clip))
            continue;
        for (const auto& [slave, link] : std::as_const(edited->links)) {
            if (link.master != clip || !isOnTrack(edited, slave, TrackTypes::LinkedAudio))
                continue;
            const Timeline::Clip* sound = slave;
            edited->clips.erase(sound);
            edited->links.erase(sound);
            break;
        }
    }
    processChanges(current, edited);
    TimelineView::changeRequested(current, edited);

    std::vector<const Timeline::Clip*> gone;
    for (const auto& entry : std::as_const(edited->clips))
        if (!std::as_const(timeline_->clips).count(entry.first))
            gone.push_back(entry.first);
    for (const Timeline::Clip* clip : gone)
        engines_.erase(clip);
    for (Engine* engine : added)
        engine->open();
    validateTimeline();
}

void FilmImport::validateTimeline() {
    bool valid = false;
    for (const Timeline::Clip* clip : timeline_->clipsAt(TrackTypes::MainVideo))
        valid = valid || (!clip->broken && clip->file && clip->file->isOpened && !clip->file->isFailed);
    if (valid == valid_)
        return;
    valid_ = valid;
    emit timelineValid(valid);
}

void FilmImport::addStrip(const Timeline::Clip* clip, const FilmStrip::Object* strip) {
    FilmView::change(film())->clip2strip[clip] = strip;
    StripLinks::addConnection(clip, strip);
}

void FilmImport::removeStrip(const Timeline::Clip* clip) {
    const Film::Object* f = film();
    if (!f || !f->clip2strip.count(clip))
        return;
    const auto entry = f->clip2strip.find(clip);
    StripLinks::removeConnection(clip, entry->second);
    FilmView::change(f)->clip2strip.erase(clip);
}

void FilmImport::releaseClip(const Timeline::Clip* clip) {
    engines_.erase(clip);
}

void FilmImport::rebind(const Timeline::Clip* from, const Timeline::Clip* to) {
    const auto entry = engines_.find(from);
    if (entry == engines_.end())
        return;
    std::unique_ptr<Engine> engine = std::move(entry->second);
    engines_.erase(entry);
    engines_[to] = std::move(engine);
}
