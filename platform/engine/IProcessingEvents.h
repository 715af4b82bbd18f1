#pragma once

#include <exception>

namespace Korvel::Proc {

// What a stream processor tells its handler. OnStart, OnProgress,
// OnException and OnStop come from the processor's own thread; OnPause and
// OnResume from the thread that paused or resumed it. A run ends with either
// OnProgress(100, ...) and OnStop(), or OnException alone.
class IProcessingEvents {
public:
    virtual ~IProcessingEvents() = default;
    virtual void OnException(std::exception_ptr error) = 0;
    // Percent done, then the processor's own counters (0 when it has none).
    virtual void OnProgress(int percent, long long position, long long duration, int frames, int dropped) = 0;
    virtual void OnStart() = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    virtual void OnStop() = 0;
};

}  // namespace Korvel::Proc
