#pragma once

class QTimeLine;

// The time window of one title element on its scene's clock.
struct SceneTiming {
    int from = 0;  // ms on the scene clock
    int to = 0;    // ms; the window is empty unless from < to
    // The preset's script speed (1 normal); role animations last their base
    // length divided by it. Must be above 0.
    double speed = 1.0;
    // The scene's clock, whose frame numbers are milliseconds; not owned.
    const QTimeLine* timeline = nullptr;
};
