#include "logic/Film/FilmCompose.h"

#include "logic/Film/Bindings.h"

#include <interface/BeatDetection/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/ClipOrderT.h>
#include <interface/Timeline/Object.h>

#include <glog/logging.h>

#include <algorithm>
#include <exception>
#include <random>
#include <set>

namespace {

using TimelineView = Message::View<Timeline::Object>;
using FilmView = Message::View<Film::Object>;

FilmCompose::Clips clipsOfTrack(const Timeline::Object* timeline, TrackTypes::TrackType track) {
    FilmCompose::Clips clips;
    for (const auto& entry : timeline->trackTiming(track))
        clips.push_back(entry.second);
    return clips;
}

long long trackLength(const Timeline::Object* timeline, TrackTypes::TrackType track) {
    return timeline->trackDuration(timeline->trackTiming(track));
}

}  // namespace

FilmCompose::FilmCompose(const Timeline::Object* analysed, const Film::Object* film)
    : PubSub::Agent("FilmCompose"), master_(analysed), scheduler_(this, &FilmCompose::compose, 100) {
    filmObserve(film);
    composed_ = new Timeline::Object;
    TimelineView::doAdd(composed_, true);
    timelineObserve(analysed);
    FilmView::change(film)->timelineBindings[analysed] = composed_;
}

FilmCompose::~FilmCompose() {
    timelineForget(master_);
    TimelineView::doRemove(composed_);
    composed_ = nullptr;
}

void FilmCompose::timelineChanged(const Timeline::Object* timeline) {
    if (timeline != master_)
        return;
    dropOrphans();
    scheduler_.schedule();
}

void FilmCompose::dropOrphans() {
    const Film::Object* f = film();
    if (!f || !composed_)
        return;
    const auto orphan = [&](const auto& entry) {
        const auto bound = f->clipBindings.find(entry.first);
        return bound != f->clipBindings.end() && bound->second && !std::as_const(master_->clips).count(bound->second);
    };
    const auto& clips = std::as_const(composed_->clips);
    if (std::none_of(clips.begin(), clips.end(), orphan))
        return;
    {
        auto chain = timelineChange(composed_);
        removeDangledSlaves(master_, &*chain);
    }
    releaseDropped();
}

void FilmCompose::expectedDurationChanged(const Film::Object*, long long) {
    scheduler_.schedule();
}

void FilmCompose::fitToAudioChanged(const Film::Object*, bool) {
    scheduler_.schedule();
}

void FilmCompose::compose() {
    const Film::Object* f = film();
    if (!f || !composed_)
        return;
    const auto bindings = f->clipBindings;
    const std::vector<const Timeline::Clip*> ownedBefore = ownedClips();
    Timeline::Object edited(*composed_);
    try {
        composeInto(&edited);
        TimelineView::doChange(composed_, &edited);
        releaseDropped();
    } catch (const std::exception& e) {
        LOG(ERROR) << "The film could not be composed: " << e.what();
        // The composed timeline stays; what the composition made goes.
        keepDropped();
        const std::set<const Timeline::Clip*> before(ownedBefore.begin(), ownedBefore.end());
        for (const Timeline::Clip* clip : ownedClips())
            if (!before.count(clip) && !std::as_const(composed_->clips).count(clip))
                Message::View<Timeline::Clip>::doRemove(clip);
        FilmView::change(f)->clipBindings = bindings;
    }
}

void FilmCompose::composeInto(Timeline::Object* timeline) {
    const Film::Object* f = film();
    const Timeline::Object empty;
    syncChanges(master_, &empty, timeline);
    syncChanges(&empty, master_, timeline);

    const bool fit = f->fitDurationToAudio;
    long long length = fit ? trackLength(master_, TrackTypes::MainAudio) : f->expectedDuration;
    repeat(timeline, TrackTypes::MainAudio, length);
    const Beats beats = allBeats(timeline);
    if (fit)
        pickToMusic(timeline, length, beats);
    else
        filterScenes(timeline, length);
    adjustToBeats(timeline, beats, BEAT_WINDOW);
    processChanges(composed_, timeline);
    if (!fit)
        length = trackLength(timeline, TrackTypes::MainVideo);
    cutFilm(timeline, length);
    tuneFades(timeline, FADE, FADE);
}

FilmCompose::Clips FilmCompose::repeat(Timeline::Object* timeline, TrackTypes::TrackType track, long long length) {
    const std::set<const Timeline::Clip*> clips = timeline->clipsAt(track);
    long long sum = 0;
    for (const Timeline::Clip* clip : clips)
        sum += std::as_const(timeline->clips).at(clip).duration;
    Clips copies;
    // Clips of no length would never fill it.
    if (clips.empty() || sum <= 0)
        return copies;
    while (sum < length) {
        for (const Timeline::Clip* clip : clips) {
            if (sum >= length)
                break;
            Timeline::ClipTiming timing = std::as_const(timeline->clips).at(clip);
            Timeline::Clip* copy = addCopy(clip);
            timing.timestamp = sum;
            timeline->clips[copy] = timing;
            {
                const Film::Object* f = film();
                const auto bound = f->clipBindings.find(clip);
                FilmView::change(f)->clipBindings[copy] = bound == f->clipBindings.end() ? nullptr : bound->second;
            }
            copies.push_back(copy);
            sum += timing.duration;
        }
    }
    return copies;
}

void FilmCompose::filterScenes(Timeline::Object* timeline, long long length) {
    std::set<const Timeline::Clip*> kept;
    long long picked = 0;
    for (const Timeline::Clip* scene : pickOrder(timeline)) {
        if (picked >= length)
            break;
        kept.insert(scene);
        picked += std::as_const(timeline->clips).at(scene).duration;
    }
    keepScenes(timeline, kept);
}

void FilmCompose::pickToMusic(Timeline::Object* timeline, long long length, const Beats& beats) {
    const auto duration = [timeline](const Timeline::Clip* scene) {
        return std::as_const(timeline->clips).at(scene).duration;
    };
    Clips order = pickOrder(timeline);
    std::size_t count = 0;
    // Takes the next picks until they add up to `wanted`.
    const auto pickMore = [&](long long wanted) {
        for (long long picked = 0; count < order.size() && picked < wanted; ++count)
            picked += duration(order[count]);
    };
    pickMore(static_cast<long long>(1.2 * static_cast<double>(length)));
    for (;;) {
        const Clips picked(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count));
        const long long missing = length - lengthOnBeats(timeline, picked, beats);
        if (missing <= 0)
            break;
        if (count == order.size()) {
            // Every scene is in the film: copies of them follow.
            long long all = 0;
            for (const Timeline::Clip* scene : order)
                all += duration(scene);
            const Clips copies = repeat(timeline, TrackTypes::MainVideo, all + missing);
            if (copies.empty())
                break;
            order.insert(order.end(), copies.begin(), copies.end());
        }
        pickMore(missing);
    }
    keepScenes(timeline, std::set<const Timeline::Clip*>(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count)));
}

FilmCompose::Clips FilmCompose::pickOrder(const Timeline::Object* timeline) {
    const Clips scenes = allScenes(timeline);
    Clips order;
    if (scenes.empty())
        return order;
    std::mt19937 generator(SEED);
    std::uniform_int_distribution<int> draw(0, static_cast<int>(scenes.size()));
    const ClipOrderT<const Timeline::Clip*, ClipTimestampOrder> byStart(
        [timeline](const Timeline::Clip* clip) { return timeline->clips.at(clip); });

    // The videos' files come before the pictures': a film too short for
    // every file takes scenes of the videos first.
    using Pool = std::map<std::pair<bool, const Media::File*>, std::vector<const Timeline::Clip*>>;
    Pool pool;
    for (const Timeline::Clip* scene : scenes) {
        auto& list = pool[{scene->unlimitedDuration, scene->file}];
        const auto place =
            std::find_if(list.begin(), list.end(), [&](const Timeline::Clip* s) { return !byStart(s, scene); });
        list.insert(place, scene);
    }

    Pool held;
    const auto pass = [&](Pool& from, bool spreading) {
        auto cursor = from.begin();
        while (!from.empty()) {
            auto& list = cursor->second;
            const std::size_t index = static_cast<std::size_t>(draw(generator)) % list.size();
            order.push_back(list[index]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
            if (spreading && index < list.size()) {
                auto& back = held[cursor->first];
                back.push_back(list[index]);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
                if (index < list.size() && index > 0) {
                    back.push_back(list[index - 1]);
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index - 1));
                }
            }
            if (list.empty())
                cursor = from.erase(cursor);
            else
                ++cursor;
            if (cursor == from.end())
                cursor = from.begin();
        }
    };
    pass(pool, true);
    pass(held, false);
    return order;
}

long long FilmCompose::lengthOnBeats(const Timeline::Object* timeline, const Clips& scenes, const Beats& beats) {
    Timeline::Object trial;
    for (const Timeline::Clip* scene : scenes)
        trial.clips[scene] = timeline->clips.at(scene);
    adjustToBeats(&trial, beats, BEAT_WINDOW);
    return trackLength(&trial, TrackTypes::MainVideo);
}

void FilmCompose::keepScenes(Timeline::Object* timeline, const std::set<const Timeline::Clip*>& kept) {
    for (const Timeline::Clip* scene : allScenes(timeline))
        if (!kept.count(scene))
            dropSlaves(timeline, {scene});
}

FilmCompose::Beats FilmCompose::allBeats(const Timeline::Object* timeline) const {
    Beats beats;
    const Film::Object* f = film();
    const Timeline::Object* root = Film::rootTimeline(f, master_);
    long long offset = 0;
    for (const Timeline::Clip* music : allAudio(timeline)) {
        if (!std::as_const(root->clips).count(Film::originOf(f, music)))
            continue;
        if (music->rhythm)
            for (const auto& [time, strength] : music->rhythm->beats)
                beats[time + 1000 * offset] = strength;
        offset += timeline->clips.at(music).duration;
    }
    return beats;
}

long long findBeat(const FilmCompose::Beats& beats, long long t, const std::pair<long long, long long>& window) {
    if (beats.empty())
        return t;
    const auto lo = beats.lower_bound((t - window.first) * 1000);
    const auto hi = beats.lower_bound((t + window.second) * 1000);
    if (lo == hi)
        return t;
    auto strongest = lo;
    for (auto beat = lo; beat != hi; ++beat)
        if (beat->second > strongest->second)
            strongest = beat;
    return strongest->first / 1000;
}

void FilmCompose::adjustToBeats(Timeline::Object* timeline, const Beats& beats, long long window) {
    long long position = 0;
    for (const Timeline::Clip* scene : allScenes(timeline)) {
        Timeline::ClipTiming& timing = timeline->clips.at(scene);
        const long long duration = timing.duration;
        long long source = timing.sourcePosition;
        const long long before = std::min(duration / 2, window);
        const long long after = std::min(before, source);
        const long long end = position + duration;
        const long long delta = end - findBeat(beats, end, {before, after});
        if (delta < 0 && !scene->unlimitedDuration)
            source += delta;
        timing.timestamp = position;
        timing.sourcePosition = source;
        timing.duration = duration - delta;
        position += duration - delta;
    }
}

void FilmCompose::cutFilm(Timeline::Object* timeline, long long length) {
    std::vector<const Timeline::Clip*> clips;
    for (const auto& entry : std::as_const(timeline->clips))
        clips.push_back(entry.first);
    for (const Timeline::Clip* clip : clips) {
        Timeline::ClipTiming& timing = timeline->clips.at(clip);
        if (timing.timestamp >= length)
            dropSlaves(timeline, {clip});
        else if (timing.timestamp + timing.duration > length)
            timing.duration = length - timing.timestamp;
    }
}

void FilmCompose::tuneFades(Timeline::Object* timeline, long long fadeIn, long long fadeOut) {
    const Clips scenes = allScenes(timeline);
    if (!scenes.empty()) {
        timeline->clips.at(scenes.front()).fadeInDuraion = fadeIn;
        timeline->clips.at(scenes.back()).fadeOutDuraion = fadeOut;
    }
    const Clips music = allAudio(timeline);
    if (!music.empty() && !film()->fitDurationToAudio)
        timeline->clips.at(music.back()).fadeOutDuraion = fadeOut;
}

FilmCompose::Clips FilmCompose::allScenes(const Timeline::Object* timeline) {
    return clipsOfTrack(timeline, TrackTypes::MainVideo);
}

FilmCompose::Clips FilmCompose::allAudio(const Timeline::Object* timeline) {
    return clipsOfTrack(timeline, TrackTypes::MainAudio);
}
