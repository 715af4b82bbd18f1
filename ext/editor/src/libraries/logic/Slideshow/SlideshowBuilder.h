#pragma once

#include <util/Scheduler.h>

#include <QtCore/QObject>

#include <cstdint>
#include <memory>

class QEventLoop;

namespace Slideshow {
class Object;
}
namespace Timeline {
class Object;
}

// Writes a finished slideshow into the project timeline: waits until every
// file of the slideshow has opened or failed, detects the beats of the
// music when the slideshow follows them, picks the transitions of the
// chosen style, then writes slides, music and transitions in a few change
// requests of the timeline and clears the clip selection. While it waits it
// runs nested event loops, so pause, resume and abort work inside a build.
// Builds at most once. GUI thread only.
class SlideshowBuilder : public QObject {
    Q_OBJECT

public:
    enum BuildState { NotBuilt = 0, Building = 1, Paused = 2, Aborted = 3, Done = 4 };

    explicit SlideshowBuilder(const Timeline::Object* timeline, QObject* parent = nullptr);
    ~SlideshowBuilder() override;

    // Returns once the slideshow is written (state Done, done() emitted) or
    // the build ended without writing anything.
    void build(const Slideshow::Object* slideshow);
    // Whether every slide clip gets a random gentle zoom.
    void setAutoPanAndZoom(bool enabled);
    void pause();
    void resume();
    int state() const { return buildState; }
    // The end of the timeline's main video track.
    long long totalDuration() const;
    // The seed of the transition picks; by default the time of day seeds them.
    void setTransitionSeed(std::uint64_t seed);

public slots:
    void abort();
    void controlBeatHelpersState();
    void handleProgress();

signals:
    void done();
    void progress(int minimum, int maximum, int value);
    void beatsReady();
    void canceled();

private:
    class Impl;

    // Runs the loop until it is released; false when the build must stop.
    bool wait(QEventLoop& loop);
    bool startBeatDetection();

    std::unique_ptr<Impl> impl;
    Korvel::Util::Scheduler<SlideshowBuilder> progressScheduler;
    int buildState = NotBuilt;
    bool autoPanAndZoom = true;
};
