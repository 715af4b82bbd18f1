#include "engine/ff/WorkerThreads.h"

#include <algorithm>
#include <thread>

namespace Korvel::FF {

int WorkerThreads() {
    static const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 4U));
    return threads;
}

int DecoderThreads() { return WaitedOnThread::IsCurrent() ? 0 : WorkerThreads(); }

}  // namespace Korvel::FF
