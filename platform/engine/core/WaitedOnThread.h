#pragma once

namespace Korvel {

// Marks the calling thread, while the object lives, as one whose frames a
// user waits on: the player's, an export's. Decoders opened on it use
// more cores than those of the background.
class WaitedOnThread {
public:
    WaitedOnThread();
    ~WaitedOnThread();
    WaitedOnThread(const WaitedOnThread&) = delete;
    WaitedOnThread& operator=(const WaitedOnThread&) = delete;

    static bool IsCurrent();
};

}  // namespace Korvel
