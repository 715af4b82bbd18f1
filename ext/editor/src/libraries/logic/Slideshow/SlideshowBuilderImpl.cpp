#include "logic/Slideshow/SlideshowBuilderImpl.h"

#include "logic/Slideshow/BeatCuts.h"

#include <logic/Analysis/BeatDetectionHelper.h>

#include <beatfinder/IntervalBeatsFilter.h>

#include <interface/Animation/Item.h>
#include <interface/BeatDetection/Object.h>
#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/ItemFetcher.h>
#include <interface/Effect/Transpose.h>
#include <interface/Envelope/PanAndZoom.h>
#include <interface/Media/File.h>
#include <interface/Selection/Set.h>
#include <interface/Serialize/Cloner.h>
#include <interface/Slideshow/Audio.h>
#include <interface/Slideshow/Object.h>
#include <interface/Slideshow/Slide.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Transition/Object.h>
#include <interface/Transformation/Object.h>
#include <interface/Transition/TransitionsPackRequester.h>

#include <QtCore/QTime>

#include <algorithm>
#include <random>

namespace {

using SelectionView = Message::View<Selection::Set<Timeline::Clip>>;

// The shortest beat interval that the detection's rhythm keeps, ms.
constexpr long long shortestInterval = 30;

// A new file of the same path, for the timeline's owner to open.
Media::File* reopened(const Media::File* file) {
    auto* copy = new Media::File;
    copy->path = file->path;
    copy->isOpening = true;
    return copy;
}

long long usedLength(const Slideshow::Audio* audio) {
    return audio->endPosition - audio->startPosition;
}

}  // namespace

SlideshowBuilder::Impl::Impl(const Timeline::Object* timeline)
    : PubSub::Agent("SlideshowBuilder::Impl"), timeline(timeline) {
    timelineObserve(timeline);
}

SlideshowBuilder::Impl::~Impl() = default;

void SlideshowBuilder::Impl::take(const Slideshow::Object* object) {
    slideshow = object;
    slideshowObserve(object);
    usableAudios.clear();
    usableSlides.clear();
    for (const Slideshow::Audio* audio : object->audios)
        if (audio && !audio->isBroken)
            usableAudios.push_back(audio);
    for (const Slideshow::Slide* slide : object->slides)
        if (slide && !slide->isBroken)
            usableSlides.push_back(slide);
}

void SlideshowBuilder::Impl::fillPackTransitions() {
    packTransitions.clear();
    if (slideshow->transitionPack == Transition::NoTransition)
        return;
    std::deque<const Transition::Object*> items =
        EditorCollection::ItemFetcher<Transition::Object>().fetchItems(EditorCollection::CollectionID::TRANSITIONS, "");
    if (slideshow->transitionPack == Transition::Random) {
        packTransitions = std::move(items);
        return;
    }
    const Transition::TransitionsPackRequester pack(slideshow->transitionPack);
    for (const Transition::Object* item : items)
        if (item && std::find(pack.presets.begin(), pack.presets.end(), item->tag) != pack.presets.end())
            packTransitions.push_back(item);
}

SlideshowBuilder::Impl::TransitionProvider SlideshowBuilder::Impl::createTransitionProvider() const {
    if (packTransitions.empty())
        return {};
    const std::uint64_t seed =
        transitionSeed ? *transitionSeed : static_cast<std::uint64_t>(QTime::currentTime().msecsSinceStartOfDay());
    auto generator = std::make_shared<std::mt19937_64>(seed);
    std::uniform_int_distribution<std::size_t> pick(0, packTransitions.size() - 1);
    const std::deque<const Transition::Object*> transitions = packTransitions;
    return [generator, pick, transitions]() mutable {
        return Serialize::Cloner().clone(transitions[pick(*generator)]);
    };
}

long long SlideshowBuilder::Impl::totalDuration() const {
    return timeline->trackDuration(timeline->trackTiming(TrackTypes::MainVideo));
}

std::vector<const Slideshow::Audio*> SlideshowBuilder::Impl::audiosWithTime() const {
    std::vector<const Slideshow::Audio*> audios;
    std::copy_if(usableAudios.begin(), usableAudios.end(), std::back_inserter(audios),
                 [](const Slideshow::Audio* audio) { return usedLength(audio) > 0; });
    return audios;
}

std::map<long long, double> SlideshowBuilder::Impl::beatsOf(const Slideshow::Audio* audio, long long at) const {
    const auto helper = beatHelpers.find(audio);
    if (helper == beatHelpers.end())
        return {};
    const std::unique_ptr<BeatDetection::Object> rhythm(helper->second->rhythmObject());
    if (!rhythm || rhythm->beats.empty())
        return {};
    const long long interval = std::max(slideshow->slideMinDuration, shortestInterval);
    // The filter keeps the strongest beat of each interval, which can leave
    // up to two intervals between kept ones, and fills long gaps; the cuts
    // are thinned to the minimum from every beat and those fillers.
    std::map<long long, double> beats = rhythm->beats;
    const auto filtered = Korvel::Proc::BeatDetection::IntervalBeatsFilter(interval * 1000).Filtrate(rhythm->beats);
    beats.insert(filtered.begin(), filtered.end());
    return Slideshow::BeatCuts::placed(beats, audio->startPosition, audio->endPosition, at);
}

bool SlideshowBuilder::Impl::hasUsableBeats() const {
    const auto audios = audiosWithTime();
    return std::any_of(audios.begin(), audios.end(),
                       [this](const Slideshow::Audio* audio) { return !beatsOf(audio, 0).empty(); });
}

bool SlideshowBuilder::Impl::fillTimeline(bool beatMode, bool panAndZoom) {
    if (usableSlides.empty())
        return false;
    lastAudioClip = nullptr;
    if (beatMode) {
        auto chain = timelineChange(timeline);
        addAudiosAdjustMode(*chain);
        addSlidesAdjustMode(*chain, panAndZoom);
    } else {
        addSlides(*timelineChange(timeline), panAndZoom);
        if (!audiosWithTime().empty())
            addAudios(*timelineChange(timeline));
    }
    trimMusic();
    clearSelection();
    sendStatistics();
    return true;
}

void SlideshowBuilder::Impl::addSlideClip(Timeline::Object& copy, const Slideshow::Slide* slide,
                                          const Transition::Object* transition, long long duration,
                                          long long timestamp, long long half, bool panAndZoom) {
    auto* clip = new Timeline::Clip;
    clip->timeline = timeline;
    clip->type = Timeline::Clip::Video;
    clip->file = reopened(slide->file);
    clip->name = slide->name;
    clip->sourceDuration = duration;
    clip->unlimitedDuration = true;
    clip->volume = 100;
    clip->transition = transition;
    if (panAndZoom)
        clip->cropEnvelope = PanAndZoom::genSmoothZoom(0, 1).release();
    if (slide->angle != 0) {
        auto* turn = new Effect::Transpose;
        turn->angle = slide->angle;
        clip->effects.push_back(turn);
    }
    Timeline::ClipTiming timing;
    timing.track = TrackTypes::MainVideo;
    timing.trackLevel = 0;
    timing.timestamp = timestamp;
    timing.sourceDuration = duration;
    timing.duration = duration;
    timing.transitionHalf = half;
    copy.clips[clip] = timing;
}

Timeline::Clip* SlideshowBuilder::Impl::addMusicClip(Timeline::Object& copy, const Slideshow::Audio* audio,
                                                     long long timestamp) {
    auto* clip = new Timeline::Clip;
    clip->timeline = timeline;
    clip->type = Timeline::Clip::Audio;
    clip->file = reopened(audio->file);
    clip->name = audio->name;
    clip->sourceDuration = audio->length;
    clip->volume = audio->volume;
    Timeline::ClipTiming timing;
    timing.track = TrackTypes::MainAudio;
    timing.timestamp = timestamp;
    timing.sourceDuration = audio->length;
    timing.duration = usedLength(audio);
    timing.sourcePosition = audio->startPosition;
    copy.clips[clip] = timing;
    lastAudioClip = clip;
    return clip;
}

void SlideshowBuilder::Impl::addSlides(Timeline::Object& copy, bool panAndZoom) {
    const TransitionProvider provider = createTransitionProvider();
    long long position = 0;
    bool first = true;
    for (const Slideshow::Slide* slide : usableSlides) {
        const Transition::Object* transition = provider ? provider() : nullptr;
        const long long half = transition ? slideshow->transitionMaxDuration : 0;
        const long long duration = slideshow->slideDefaultDuration + (first ? half / 2 : half);
        first = false;
        position += duration;
        addSlideClip(copy, slide, transition, duration, position, half, panAndZoom);
    }
}

void SlideshowBuilder::Impl::addAudios(Timeline::Object& copy) {
    const long long end = totalDuration();
    const auto audios = audiosWithTime();
    // Music only where the slides need it: up to their end and no further.
    long long position = 0;
    while (!audios.empty() && position < end)
        for (auto audio = audios.begin(); audio != audios.end() && position < end; ++audio) {
            addMusicClip(copy, *audio, position);
            position += usedLength(*audio);
        }
}

void SlideshowBuilder::Impl::addAudiosAdjustMode(Timeline::Object& copy) {
    const auto audios = audiosWithTime();
    const std::size_t need = usableSlides.size() + 1;
    std::set<long long> cuts;
    std::set<long long> times;
    long long position = 0;
    const long long interval = std::max(slideshow->slideMinDuration, shortestInterval);
    while (!audios.empty() && cuts.size() < need) {
        const std::size_t before = times.size();
        for (auto audio = audios.begin(); audio != audios.end() && cuts.size() < need; ++audio) {
            Timeline::Clip* clip = addMusicClip(copy, *audio, position);
            const auto helper = beatHelpers.find(*audio);
            if (helper != beatHelpers.end())
                if (BeatDetection::Object* rhythm = helper->second->rhythmObject()) {
                    rhythm->interval = interval;
                    clip->rhythm = rhythm;
                    for (const auto& beat : beatsOf(*audio, position))
                        times.insert(beat.first);
                    // The slides start with the music: its start is the
                    // first cut, whether or not a beat lies there.
                    times.insert(0);
                    cuts.clear();
                    for (const long long time : Slideshow::BeatCuts::thin(times, slideshow->slideMinDuration * 1000))
                        cuts.insert(time / 1000);
                }
            position += usedLength(*audio);
        }
        // Each pass places the same beats further on: one without a beat
        // would repeat without end. A pass with beats may add no cut while
        // the music is shorter than the shortest slide; later passes do.
        if (times.size() == before)
            break;
    }
    // Without beats the cuts follow at the default slide length.
    if (cuts.empty())
        cuts.insert(0);
    while (cuts.size() < need)
        cuts.insert(*cuts.rbegin() + slideshow->slideDefaultDuration);
    cutPoints.clear();
    for (auto cut = cuts.begin(); cutPoints.size() < need; ++cut)
        cutPoints.insert(*cut);
}

void SlideshowBuilder::Impl::addSlidesAdjustMode(Timeline::Object& copy, bool panAndZoom) {
    const TransitionProvider provider = createTransitionProvider();
    const std::vector<long long> cuts(cutPoints.begin(), cutPoints.end());
    long long half = 0;
    if (!packTransitions.empty()) {
        long long gap = cuts[1] - cuts[0];
        for (std::size_t i = 1; i + 1 < cuts.size(); ++i)
            gap = std::min(gap, cuts[i + 1] - cuts[i]);
        half = std::min(slideshow->transitionMaxDuration, static_cast<long long>(gap * 0.25));
    }
    for (std::size_t i = 0; i < usableSlides.size(); ++i)
        addSlideClip(copy, usableSlides[i], provider ? provider() : nullptr, cuts[i + 1] - cuts[i], cuts[i], half,
                     panAndZoom);
}

void SlideshowBuilder::Impl::trimMusic() {
    if (!lastAudioClip || !timeline->clips.count(lastAudioClip))
        return;
    const long long end = totalDuration();
    const Timeline::ClipTiming& timing = timeline->clips.at(lastAudioClip);
    const long long duration = std::max(Timeline::Clip::MIN_DURATION, end - timing.timestamp);
    if (duration == timing.duration)
        return;
    timelineChange(timeline)->clips.at(lastAudioClip).duration = duration;
}

void SlideshowBuilder::Impl::clearSelection() {
    const Selection::Set<Timeline::Clip>* selection = timeline->selection;
    if (!selection)
        return;
    bool selected = false;
    for (const auto& entry : timeline->clips)
        selected = selected || selection->items.count(entry.first);
    if (!selected)
        return;
    auto chain = SelectionView::change(selection);
    for (const auto& entry : timeline->clips)
        chain->items.erase(entry.first);
}

void SlideshowBuilder::Impl::sendStatistics() {
    PubSub::publish(Slideshow::DoneNotification(slideshow));
}
