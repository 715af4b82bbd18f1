#pragma once

// Runs the Qt event loop of a test until work posted from other threads has
// arrived. Bounds are against hung tests, not speed checks.

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include <chrono>
#include <functional>

namespace TestSupport {

// A bound against a hang of work that takes well under `usual` in a plain
// build: five times longer in the sanitizer builds, whose instrumented code
// runs several times slower (and still within their runs' limit of a test).
constexpr std::chrono::seconds hangBound(std::chrono::seconds usual) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return usual * 5;
#else
    return usual;
#endif
}

// Processes events until `done` holds; false when it does not within 60 s.
inline bool pumpUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// Processes events until `done` holds or `bound` has passed, sleeping while
// none is due, as an application's event loop does; `done` is asked at least
// every 10 ms. Whether it held.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) {
    const auto giveUp = std::chrono::steady_clock::now() + bound;
    QTimer tick;
    tick.start(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Lets every posted event and due zero-interval timer run, and whatever
// they post in turn, a few rounds deep.
inline void settle() {
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace TestSupport
