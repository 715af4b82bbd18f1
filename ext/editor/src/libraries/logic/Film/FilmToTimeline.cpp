#include "logic/Film/FilmToTimeline.h"

#include "logic/Film/Bindings.h"

#include <logic/Timeline/ClipCopy.h>

#include <interface/Animation/Item.h>
#include <interface/Envelope/PanAndZoom.h>
#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Transformation/Object.h>

#include <algorithm>

namespace {

using TimelineView = Message::View<Timeline::Object>;

int clampBalance(int balance) {
    return std::clamp(balance, -100, 100);
}

}  // namespace

FilmToTimeline::FilmToTimeline(const Timeline::Object* composed, const Film::Object* film)
    : PubSub::Agent("FilmToTimeline"), scheduler_(this, &FilmToTimeline::autoRebuild, 0), master_(composed) {
    filmObserve(film);
    timelineObserve(composed);
    // The timeline controller takes it over and announces it.
    preview_ = new Timeline::Object;
    TimelineView::doAdd(preview_, false);
}

FilmToTimeline::~FilmToTimeline() {
    if (timelineIsObserved(master_))
        timelineForget(master_);
    if (timelineIsObserved(preview_))
        TimelineView::doRemove(preview_);
}

const Film::Object* FilmToTimeline::film() const {
    const auto& films = Message::View<Film::Object>::objects;
    return films.empty() ? nullptr : films.begin()->first;
}

int FilmToTimeline::musicVolume(int balance) {
    const int b = clampBalance(balance);
    return b > 0 ? 100 : b + 100;
}

int FilmToTimeline::nativeVolume(int balance) {
    const int b = clampBalance(balance);
    return b < 0 ? 100 : 100 - b;
}

void FilmToTimeline::timelineChanged(const Timeline::Object* timeline) {
    if (timeline == master_)
        scheduler_.schedule();
}

void FilmToTimeline::clipChanged(const Timeline::Clip* clip) {
    if (master_ && std::as_const(master_->clips).count(clip))
        scheduler_.schedule();
}

void FilmToTimeline::audioBalanceChanged(const Film::Object* film, int) {
    if (!preview_ || !timelineIsObserved(preview_))
        return;
    const int music = musicVolume(film->audioBalance);
    const int native = nativeVolume(film->audioBalance);
    for (const auto& [track, volume] : {std::make_pair(TrackTypes::MainAudio, music),
                                        std::make_pair(TrackTypes::LinkedAudio, native)})
        for (const Timeline::Clip* clip : preview_->clipsAt(track))
            if (clipIsObserved(clip))
                clipChange(clip)->volume = volume;
}

void FilmToTimeline::rebuild(RebuildType type) {
    const Film::Object* f = film();
    if (!master_ || !preview_ || !f || (type == Automatic && !autoRebuild_))
        return;
    Timeline::Object edited(*preview_);
    edited.clips.clear();
    const int music = musicVolume(f->audioBalance);
    const int native = nativeVolume(f->audioBalance);

    const Timeline::Object* import = Film::rootTimeline(f, master_);
    for (const auto& [clip, timing] : std::as_const(master_->clips)) {
        if (!std::as_const(import->clips).count(Film::originOf(f, clip)))
            continue;

        Timeline::Clip plain(*clip);
        plain.rhythm = nullptr;
        plain.file = nullptr;
        Timeline::Clip* copy = Timeline::copyOfClip(&plain);
        if (clip->file && clip->file->isOpened) {
            auto* file = new Media::File;
            file->path = clip->file->path;
            file->isOpening = true;
            copy->file = file;
        }
        edited.clips[copy] = timing;
        if (clip->type == Timeline::Clip::Audio)
            copy->volume = music;
        if (clip->type != Timeline::Clip::Video)
            continue;
        if (clip->file && !clip->file->audioTracks.empty()) {
            Timeline::Clip* sound = Timeline::copyOfClip(copy);
            sound->file = copy->file;
            sound->type = Timeline::Clip::Audio;
            sound->volume = native;
            Timeline::ClipTiming soundTiming = timing;
            soundTiming.track = TrackTypes::LinkedAudio;
            edited.clips[sound] = soundTiming;
            Timeline::Link link;
            link.master = copy;
            edited.links[sound] = link;
        }
        if (copy->unlimitedDuration) {
            delete copy->cropEnvelope;
            copy->cropEnvelope =
                PanAndZoom::genSmoothZoom(0, static_cast<float>(timing.duration) /
                                                 static_cast<float>(copy->sourceDuration))
                    .release();
        }
    }
    emit timelineValid(!edited.clips.empty());
    TimelineView::doChange(preview_, &edited);
}
