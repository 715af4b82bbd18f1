#pragma once

#include <playbackcore/PlaybackCoreExport.h>

#include <functional>
#include <map>
#include <memory>

namespace Korvel::Player {

class IThreadJob;

// Runs queued jobs one after another on one worker thread. The queue is
// ordered by a key (the smallest runs first); the executor owns the queued
// jobs and releases each after it has run, or at once when it is dropped
// unrun. A Korvel::Exception or std::exception thrown by a job is logged
// and dropped. Queue operations may be called from any thread, also from
// inside a job.
class PLAYBACKCORE_EXPORT CJobExecutorBase {
public:
    virtual ~CJobExecutorBase();

    CJobExecutorBase(const CJobExecutorBase&) = delete;
    CJobExecutorBase& operator=(const CJobExecutorBase&) = delete;

    // Starts the worker; false when it is already started. The priority has
    // no effect.
    bool Start(int priority);
    // Runs the jobs still queued, ends the worker and refuses jobs from now
    // on; returns true. Called from inside a job it does not wait for the
    // worker.
    bool Stop();
    // Waits until the queue is empty and no job of it runs.
    bool WaitForQueueTermination();
    // Waits until the job with that instance identifier is no longer
    // running; nothing when it does not run, or when called from a job.
    void WaitForJobTermination(unsigned long id);

    // Removes and returns the first queued job (the caller owns it), or null.
    IThreadJob* GetJob();
    // Drops the queued job with that identifier; false when it is not queued
    // (a running job is not stopped).
    bool CancelJob(unsigned long id);
    // Moves the queued job with that identifier to the front.
    void MoveJobToBegin(unsigned long const& id);
    void ClearJobs();
    // The jobs queued; the running one is not counted.
    unsigned int GetJobCount() const;

protected:
    using Queue = std::map<long long, IThreadJob*>;

    CJobExecutorBase();

    // Queues `job` under the key that `keyFor` picks from the queue (after
    // replacement), with the next instance identifier. With `replace`,
    // queued jobs of the same kind that accept it are dropped first. False
    // for a null job or a stopped executor; the job is then released.
    bool Enqueue(IThreadJob* job, bool replace, const std::function<long long(const Queue&)>& keyFor);

private:
    struct Impl;
    const std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::Player
