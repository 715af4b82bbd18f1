#pragma once

#include <playbackcore/PlaybackCoreExport.h>

#include <memory>

namespace Korvel::Player {

class PlayerEvent;

// A periodic timer on its own thread, running from construction to
// destruction. Each tick either calls a callback (flags & 2) or sets an
// event (flags & 8); other bits have no effect. The period counts from the
// end of the previous tick. A tick runs with the timer's mutex held, so the
// destructor waits for a tick in progress: a timer must not be destroyed
// from inside its own callback.
class PLAYBACKCORE_EXPORT SmartTimer {
public:
    // Called with the timer's address, 0, the user data, null and null.
    using Callback = void (*)(unsigned long timer, unsigned int message, unsigned int* user, unsigned int*,
                              unsigned int*);

    SmartTimer(unsigned int periodMs, Callback callback, unsigned int* user, unsigned int flags);
    // The event is not owned; it must outlive the timer.
    SmartTimer(unsigned int periodMs, PlayerEvent* event, unsigned int* user, unsigned int flags);
    ~SmartTimer();

    SmartTimer(const SmartTimer&) = delete;
    SmartTimer& operator=(const SmartTimer&) = delete;

private:
    struct Impl;
    const std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::Player
