#include "engine/ff/WorkerThreads.h"

extern "C" {
#include <libavutil/cpu.h>
}

#include <algorithm>

namespace Korvel::FF {

int UsableCores() { return std::max(1, av_cpu_count()); }

int WorkerThreads() {
    static const int threads = std::min(UsableCores(), 4);
    return threads;
}

int WaitedOnThreads() {
    static const int threads = std::min(UsableCores(), 8);
    return threads;
}

int DecoderThreads() { return WaitedOnThread::IsCurrent() ? WaitedOnThreads() : WorkerThreads(); }

}  // namespace Korvel::FF
