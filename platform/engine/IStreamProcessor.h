#pragma once

#include <basekit/IRefCountable.h>

namespace Korvel::Proc {

class IProcessingEvents;

// Runs streams through to their end on a thread of its own: a processor
// that encodes and writes a file, or an analyzer that reads. Its events go
// to the handler it is given. Every operation may be called from any
// thread; a processor runs once.
class IStreamProcessor : public Korvel::IRefCountable {
public:
    // Starts the run; does nothing while it runs. Throws ProcException when
    // the processor has already run.
    virtual void Start() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Asks the run to end early; does not wait. Nothing happens when it is
    // not running.
    virtual void Stop() = 0;
    // Returns when the run has ended (at once when it is not running); a
    // handler's call on the processor's own thread returns at once.
    virtual void WaitUntilStopped() = 0;
    virtual bool IsRunning() const = 0;
    // Percent done, 0 to 100; -1 for a job that reports progress by events only.
    virtual int GetProgress() const = 0;
    // Microseconds of the streams done; INT64_MIN for a job without a position.
    virtual long long GetPosition() const = 0;
    // `handler` (not owned) gets the events from now on; null for none.
    // Once the call returns, the handler given before gets no more calls.
    virtual void SetEventsHandler(IProcessingEvents* handler) = 0;

protected:
    ~IStreamProcessor() override = default;
};

}  // namespace Korvel::Proc
