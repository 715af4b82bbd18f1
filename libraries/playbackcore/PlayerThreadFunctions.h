#pragma once

#include <playbackcore/PlaybackCoreExport.h>
#include <playbackcore/PlayerThread.h>

namespace Korvel::Player {

class PlayerEvent;

// Thread and event calls in the style of a system thread API.

// Starts `function` on a new thread with `data` as owner data, marked paused
// when `flags` & 1 (the function runs at once and honours that only where it
// calls block_while_paused); stores the thread's identifier in `*id` when
// `id` is not null. The first argument is not used.
PLAYBACKCORE_EXPORT PlayerThreadHandle PlayerCreateThread(unsigned int, PlayerThread::Function function, void* data,
                                                          unsigned int flags, boost::thread::id* id);
// -1 for an empty handle or one without a thread; else 0 (suspend) or 1 (resume).
PLAYBACKCORE_EXPORT int PlayerSuspendThread(const PlayerThreadHandle& thread);
PLAYBACKCORE_EXPORT int PlayerResumeThread(const PlayerThreadHandle& thread);
// Joins the thread (the time-out is ignored); 0.
PLAYBACKCORE_EXPORT int PlayerWaitForSingleObject(const PlayerThreadHandle& thread, unsigned int milliseconds);
// Lets a paused thread go and empties the handle; a running thread keeps
// its object until its function returns.
PLAYBACKCORE_EXPORT void PlayerCloseHandle(PlayerThreadHandle& thread);
PLAYBACKCORE_EXPORT boost::thread::id PlayerGetCurrentThreadId();
// Does nothing: priorities are left to the system.
PLAYBACKCORE_EXPORT void PlayerSetThreadPriority(const PlayerThreadHandle& thread, int priority);

// A new event; the caller owns it and frees it with PlayerCloseHandle.
PLAYBACKCORE_EXPORT PlayerEvent* PlayerCreateEvent(bool manualReset, bool initialState);
// 0 for a null event, else 1.
PLAYBACKCORE_EXPORT int PlayerSetEvent(PlayerEvent* event);
PLAYBACKCORE_EXPORT void PlayerResetEvent(PlayerEvent* event);
// 0 for a null event, 1 when it was set, 2 on time-out.
PLAYBACKCORE_EXPORT int PlayerWaitForSingleObject(PlayerEvent* event, unsigned int milliseconds);
PLAYBACKCORE_EXPORT void PlayerCloseHandle(PlayerEvent* event);

}  // namespace Korvel::Player
