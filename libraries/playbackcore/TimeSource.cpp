#include "playbackcore/TimeSource.h"

#include <chrono>

namespace Korvel::Player {

long long timeGetTime() {
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace Korvel::Player
