#pragma once

// Runs the Qt event loop of a test until work posted from other threads has
// arrived. Bounds are against hung tests, not speed checks.

#include <QtCore/QCoreApplication>

#include <chrono>
#include <functional>

namespace TestSupport {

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

// Lets every posted event and due zero-interval timer run, and whatever
// they post in turn, a few rounds deep.
inline void settle() {
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace TestSupport
