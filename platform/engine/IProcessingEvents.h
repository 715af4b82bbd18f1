#pragma once

#include <exception>

namespace Korvel::Proc {

// What a stream processor reports, called on the processor's own thread.
// A run reports OnStart first, then OnProgress, OnPause and OnResume, and
// ends with exactly one of OnStop (finished, or stopped by Stop) and
// OnException (failed). A run that finished has reported progress 100 just
// before OnStop; one that was stopped or failed has left no output file.
class IProcessingEvents {
public:
    virtual ~IProcessingEvents() = default;

    virtual void OnException(std::exception_ptr error) = 0;
    // `percent` done (0 to 100), the `position` reached and the `duration`
    // of the run in microseconds, the seconds `elapsed` since the start and
    // the seconds `remaining` as estimated from the pace so far.
    virtual void OnProgress(int percent, long long position, long long duration, int elapsed, int remaining) = 0;
    virtual void OnStart() = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    virtual void OnStop() = 0;

    // Ends a run that reports no counters: OnException alone for a
    // failure, else progress 100 and OnStop.
    void ReportEnd(std::exception_ptr error) {
        if (error) {
            OnException(error);
            return;
        }
        OnProgress(100, 0, 0, 0, 0);
        OnStop();
    }
};

}  // namespace Korvel::Proc
