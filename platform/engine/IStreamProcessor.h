#pragma once

#include <basekit/IRefCountable.h>

namespace Korvel::Proc {

class IProcessingEvents;

// A job that consumes streams (an export, an analysis), started, paused,
// resumed and stopped from outside, reporting to one events handler.
class IStreamProcessor : public Korvel::IRefCountable {
public:
    virtual void Start() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Asks the job to end; does not wait.
    virtual void Stop() = 0;
    virtual void WaitUntilStopped() = 0;
    virtual bool IsRunning() const = 0;
    // Percent done, or -1 when the job reports progress by events only.
    virtual int GetProgress() const = 0;
    // Microseconds; INT64_MIN when the job has no position.
    virtual long long GetPosition() const = 0;
    // The handler is not owned; null stops the events.
    virtual void SetEventsHandler(IProcessingEvents* handler) = 0;

protected:
    ~IStreamProcessor() override = default;
};

}  // namespace Korvel::Proc
