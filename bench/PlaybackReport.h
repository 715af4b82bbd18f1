#pragma once

// What both playback benches share: their figures as counters, and a main
// that runs them on the two cores the goal is set for. lateness_* compare
// each frame with the sound leaving the audio output as the frame reaches
// the video output, and late_* count the frames more than one frame period
// behind the sound; wall_lateness_ms compares it with the clip's timing on
// the wall clock (see FrameTiming.h).
#include "FrameTiming.h"

#include <QtCore/QDir>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <sched.h>

namespace Bench {

// Counters of one playback of `expected` frames; false (the run skipped)
// when no frame was shown.
inline bool reportPlayback(benchmark::State& state, const FrameTiming::Figures& figures, double expected, int draws) {
    if (figures.frames == 0) {
        state.SkipWithError("no frame was shown");
        return false;
    }
    state.SetIterationTime(figures.spanSeconds);
    state.counters["frames"] = expected;
    state.counters["dropped"] = expected - figures.frames;
    state.counters["dropped_pct"] = 100.0 * (expected - figures.frames) / expected;
    state.counters["lateness_avg_ms"] = figures.soundLatenessMs;
    state.counters["lateness_max_ms"] = figures.soundLatenessMaxMs;
    state.counters["lateness_min_ms"] = figures.soundLatenessMinMs;
    state.counters["frames_with_sound"] = figures.soundFrames;
    state.counters["late_frames"] = figures.soundLateFrames;
    state.counters["late_pct"] = figures.soundFrames > 0 ? 100.0 * figures.soundLateFrames / figures.soundFrames : 0.0;
    state.counters["wall_lateness_ms"] = figures.averageLatenessMs;
    state.counters["start_delay_ms"] = figures.startDelayMs;
    state.counters["window_draws"] = draws;
    return true;
}

// Pins every thread of the process, and those it starts later, to the
// first `count` cores.
inline void pinToCores(int count) {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    for (int core = 0; core < count; ++core)
        CPU_SET(core, &cores);
    const QDir threads(QStringLiteral("/proc/self/task"));
    for (const QString& thread : threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        sched_setaffinity(thread.toInt(), sizeof(cores), &cores);
}

inline int runOnTwoCores(int argc, char** argv) {
    pinToCores(2);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace Bench
