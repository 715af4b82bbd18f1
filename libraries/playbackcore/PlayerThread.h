#pragma once

#include <playbackcore/PlaybackCoreExport.h>

#include <boost/thread/thread.hpp>

#include <memory>

namespace Korvel::Player {

// A thread of the player that can be held at its own checks: set_paused
// marks it paused, and the thread stops in block_while_paused until it is
// released. Held by std::shared_ptr (PlayerThreadHandle); made by
// PlayerCreateThread. A started thread holds its own object until its
// function returns, so the function may use it after every handle is gone.
class PLAYBACKCORE_EXPORT PlayerThread : public std::enable_shared_from_this<PlayerThread> {
public:
    // The function a thread runs, given its PlayerThread.
    using Function = unsigned int (*)(PlayerThread*);

    PlayerThread(void* data, bool paused);
    // Releases a thread blocked in block_while_paused; a thread that was not
    // joined runs on detached.
    ~PlayerThread();

    PlayerThread(const PlayerThread&) = delete;
    PlayerThread& operator=(const PlayerThread&) = delete;

    // The owner's data given at creation.
    void* data() const;

    void set_paused(bool paused);
    void block_while_paused();
    bool is_paused() const;

    // Runs `function` on a new thread; the thread is this object's. The
    // object must be held by a std::shared_ptr.
    void start(Function function);
    bool has_thread() const;
    // Waits for the thread to end; nothing when called on the thread itself.
    void join();
    boost::thread::id get_id() const;

private:
    struct Impl;
    const std::shared_ptr<Impl> impl_;
};

using PlayerThreadHandle = std::shared_ptr<PlayerThread>;

}  // namespace Korvel::Player
