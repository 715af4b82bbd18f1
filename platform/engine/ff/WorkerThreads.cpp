#include "engine/ff/WorkerThreads.h"

extern "C" {
#include <libavutil/cpu.h>
}

#include <algorithm>
#include <thread>

namespace Korvel::FF {

namespace {

thread_local int waitedOn = 0;

}  // namespace

int WorkerThreads() {
    static const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 4U));
    return threads;
}

WaitedOnThread::WaitedOnThread() { ++waitedOn; }

WaitedOnThread::~WaitedOnThread() { --waitedOn; }

bool WaitedOnThread::IsCurrent() { return waitedOn > 0; }

int DecoderThreads() { return WaitedOnThread::IsCurrent() ? 0 : WorkerThreads(); }

int ScalerThreads() { return WaitedOnThread::IsCurrent() ? std::max(1, av_cpu_count()) : WorkerThreads(); }

}  // namespace Korvel::FF
