#pragma once

#include "logic/Slideshow/SlideshowBuilder.h"

#include <interface/PubSub/Publisher.h>
#include <interface/Slideshow/View.h>
#include <interface/Timeline/View.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class BeatDetectionHelper;

namespace Transition {
class Object;
}

// The model side of the builder: follows the project timeline and the
// slideshow, keeps the beat detections and writes the clips.
class SlideshowBuilder::Impl : public Timeline::View,
                               public Slideshow::View,
                               public PubSub::Publisher<Slideshow::DoneNotification> {
public:
    using TransitionProvider = std::function<const Transition::Object*()>;

    explicit Impl(const Timeline::Object* timeline);
    ~Impl() override;

    // Follows the slideshow and notes its usable slides and tracks.
    void take(const Slideshow::Object* slideshow);
    // The transitions that the slideshow's style allows.
    void fillPackTransitions();
    // An empty callable when the style has no transition.
    TransitionProvider createTransitionProvider() const;

    // Whether some usable track has a detected beat inside its used range.
    bool hasUsableBeats() const;
    // Writes the slides and the music; false when there is nothing to write.
    bool fillTimeline(bool beatMode, bool panAndZoom);
    void sendStatistics();

    long long totalDuration() const;

    const Timeline::Object* timeline;
    const Slideshow::Object* slideshow = nullptr;
    std::map<const Slideshow::Audio*, std::shared_ptr<BeatDetectionHelper>> beatHelpers;
    std::set<long long> cutPoints;
    std::vector<const Slideshow::Audio*> usableAudios;
    std::vector<const Slideshow::Slide*> usableSlides;
    std::deque<const Transition::Object*> packTransitions;
    const Timeline::Clip* lastAudioClip = nullptr;
    std::optional<std::uint64_t> transitionSeed;

private:
    void addSlides(Timeline::Object& copy, bool panAndZoom);
    void addAudios(Timeline::Object& copy);
    void addAudiosAdjustMode(Timeline::Object& copy);
    void addSlidesAdjustMode(Timeline::Object& copy, bool panAndZoom);
    void trimMusic();
    void clearSelection();

    void addSlideClip(Timeline::Object& copy, const Slideshow::Slide* slide, const Transition::Object* transition,
                      long long duration, long long timestamp, long long half, bool panAndZoom);
    Timeline::Clip* addMusicClip(Timeline::Object& copy, const Slideshow::Audio* audio, long long timestamp);
    // The usable tracks that add time.
    std::vector<const Slideshow::Audio*> audiosWithTime() const;
    // The beats of the track's detection and the filler beats of its
    // filter within its used range,
    // on the slideshow's axis from `at`; empty without a detection.
    std::map<long long, double> beatsOf(const Slideshow::Audio* audio, long long at) const;
};
