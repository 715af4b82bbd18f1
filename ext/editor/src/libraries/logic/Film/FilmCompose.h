#pragma once

#include "logic/Film/FilmBaseController.h"

#include <util/Scheduler.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

// The third stage of the film maker: composes the film on a timeline of its
// own from the analysed timeline. Music is repeated to the film's length
// (and, when the film follows the music, the video too), scenes are picked
// in a repeatable pseudo-random order until they fill it, each scene's end
// moves to the strongest beat near it, and the tracks are packed, cut at
// the film's length and faded. A film that follows the music shows
// pictures to the music's end: where the beats shortened the scenes below
// it, the picked scenes repeat. Each composition edits one copy of the
// composed timeline and commits it once; one that fails leaves the
// composed timeline as it was.
class FilmCompose : public FilmBaseController {
public:
    // Beat time (microseconds on the composed timeline) to strength.
    using Beats = std::map<long long, double>;
    using Clips = std::vector<const Timeline::Clip*>;

    static constexpr unsigned SEED = 5489;
    static constexpr long long BEAT_WINDOW = 2000;
    static constexpr long long FADE = 1000;

    FilmCompose(const Timeline::Object* analysed, const Film::Object* film);
    ~FilmCompose() override;

    const Timeline::Object* composed() const { return composed_; }

    void timelineChanged(const Timeline::Object* timeline) override;
    using FilmBaseController::timelineChanged;
    void expectedDurationChanged(const Film::Object* film, long long old) override;
    void fitToAudioChanged(const Film::Object* film, bool old) override;

    // Composes the film and commits it; the scheduler's target. A failure
    // is logged and takes back what the composition had begun.
    void compose();

    // Adds copies of the track's clips after them until they last `length`;
    // gives the copies in the order of their starts.
    Clips repeat(Timeline::Object* timeline, TrackTypes::TrackType track, long long length);
    void filterScenes(Timeline::Object* timeline, long long length);
    void adjustToBeats(Timeline::Object* timeline, const Beats& beats, long long window);
    void cutFilm(Timeline::Object* timeline, long long length);
    void tuneFades(Timeline::Object* timeline, long long fadeIn, long long fadeOut);
    // The clips of the main video (main audio) track in the order of their starts.
    static Clips allScenes(const Timeline::Object* timeline);
    static Clips allAudio(const Timeline::Object* timeline);
    // The beats of the film's music, each music clip's shifted to its place.
    Beats allBeats(const Timeline::Object* timeline) const;

private:
    void composeInto(Timeline::Object* timeline);
    // Picks scenes for a film of the music's `length`: 1.2 times that
    // first, then more until the picks, cut to the beats, last `length`;
    // copies of the scenes join the picks once every scene is picked.
    void pickToMusic(Timeline::Object* timeline, long long length, const Beats& beats);
    // Every scene of the main video track in the order of the picks: the
    // spreading pass, then the filling pass over the scenes it held back,
    // each to the end of its pool.
    static Clips pickOrder(const Timeline::Object* timeline);
    // The length of the scenes laid end to end with their ends on the beats.
    long long lengthOnBeats(const Timeline::Object* timeline, const Clips& scenes, const Beats& beats);
    // Takes every scene that is not among `kept` off the timeline.
    void keepScenes(Timeline::Object* timeline, const std::set<const Timeline::Clip*>& kept);
    // Takes the composed clips whose analysed clip is gone off the composed
    // timeline at once: they share the name, preview and file of an import
    // clip that went with it.
    void dropOrphans();

    Timeline::Object* composed_ = nullptr;
    const Timeline::Object* master_;
    Korvel::Util::Scheduler<FilmCompose> scheduler_;
};

// The time (ms) of the strongest beat in [t - before, t + after), the
// earliest of equals; t when there is none.
long long findBeat(const FilmCompose::Beats& beats, long long t, const std::pair<long long, long long>& window);
