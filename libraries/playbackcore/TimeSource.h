#pragma once

#include <playbackcore/PlaybackCoreExport.h>

#include <functional>

namespace Korvel::Player {

// Microseconds of the process's monotonic clock since its first call, as a
// 64-bit count: it neither wraps nor loses resolution as the process ages.
// Safe to call from any thread.
PLAYBACKCORE_EXPORT long long timeGetTime();

// Where a player reads system time: microseconds of a monotonic clock.
using TimeSource = std::function<long long()>;

}  // namespace Korvel::Player
