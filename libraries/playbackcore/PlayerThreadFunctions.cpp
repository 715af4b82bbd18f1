#include "playbackcore/PlayerThreadFunctions.h"

#include "playbackcore/PlayerEvent.h"

namespace Korvel::Player {

PlayerThreadHandle PlayerCreateThread(unsigned int, PlayerThread::Function function, void* data, unsigned int flags,
                                      boost::thread::id* id) {
    auto thread = std::make_shared<PlayerThread>(data, (flags & 1) != 0);
    thread->start(function);
    if (id)
        *id = thread->get_id();
    return thread;
}

int PlayerSuspendThread(const PlayerThreadHandle& thread) {
    if (!thread || !thread->has_thread())
        return -1;
    thread->set_paused(true);
    return 0;
}

int PlayerResumeThread(const PlayerThreadHandle& thread) {
    if (!thread || !thread->has_thread())
        return -1;
    thread->set_paused(false);
    return 1;
}

int PlayerWaitForSingleObject(const PlayerThreadHandle& thread, unsigned int) {
    if (thread)
        thread->join();
    return 0;
}

void PlayerCloseHandle(PlayerThreadHandle& thread) {
    // The thread keeps its object while it runs: a paused one is let go here.
    if (thread)
        thread->set_paused(false);
    thread.reset();
}

boost::thread::id PlayerGetCurrentThreadId() { return boost::this_thread::get_id(); }

void PlayerSetThreadPriority(const PlayerThreadHandle&, int) {}

PlayerEvent* PlayerCreateEvent(bool manualReset, bool initialState) {
    return new PlayerEvent(manualReset, initialState);
}

int PlayerSetEvent(PlayerEvent* event) {
    if (!event)
        return 0;
    event->setEvent();
    return 1;
}

void PlayerResetEvent(PlayerEvent* event) {
    if (event)
        event->resetEvent();
}

int PlayerWaitForSingleObject(PlayerEvent* event, unsigned int milliseconds) {
    if (!event)
        return 0;
    return event->wait(milliseconds) ? 1 : 2;
}

void PlayerCloseHandle(PlayerEvent* event) { delete event; }

}  // namespace Korvel::Player
