#pragma once

#include <playbackcore/PlaybackCoreExport.h>

#include <boost/thread/recursive_mutex.hpp>

namespace Korvel::Player {

// A recursive mutex of the player's threads.
class PLAYBACKCORE_EXPORT PlayerMutex {
public:
    PlayerMutex() = default;
    PlayerMutex(const PlayerMutex&) = delete;
    PlayerMutex& operator=(const PlayerMutex&) = delete;

    // The argument is not used.
    void lock_mutex(int = 0) { mutex_.lock(); }
    void unlock_mutex() { mutex_.unlock(); }

private:
    boost::recursive_mutex mutex_;
};

// Holds a PlayerMutex for its scope.
class PLAYBACKCORE_EXPORT PlayerMutexLock {
public:
    // The int is not used.
    explicit PlayerMutexLock(PlayerMutex* mutex, int = 0) : mutex_(mutex) { mutex_->lock_mutex(); }
    ~PlayerMutexLock() { mutex_->unlock_mutex(); }

    PlayerMutexLock(const PlayerMutexLock&) = delete;
    PlayerMutexLock& operator=(const PlayerMutexLock&) = delete;

private:
    PlayerMutex* const mutex_;
};

}  // namespace Korvel::Player
