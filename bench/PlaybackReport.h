#pragma once

// What both playback benches share: their figures as counters, and a main
// that runs them on the two cores the goal is set for.
#include "FrameTiming.h"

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
    state.counters["avg_lateness_ms"] = figures.averageLatenessMs;
    state.counters["start_delay_ms"] = figures.startDelayMs;
    state.counters["window_draws"] = draws;
    return true;
}

inline int runOnTwoCores(int argc, char** argv) {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(0, &cores);
    CPU_SET(1, &cores);
    sched_setaffinity(0, sizeof(cores), &cores);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace Bench
