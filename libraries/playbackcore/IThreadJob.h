#pragma once

#include <playbackcore/PlaybackCoreExport.h>

#include <string>

namespace Korvel::Player {

// A job that a job executor runs on its thread. The executor owns a queued
// job and calls Release after running it or when it drops it unrun.
class PLAYBACKCORE_EXPORT IThreadJob {
public:
    virtual ~IThreadJob() = default;

    virtual void Release() = 0;
    virtual void DoJob() = 0;
    // The identifier of the job's kind; queuing with replacement compares it.
    virtual const std::string& GetGUID() const = 0;
    // 0 until the job is queued, then its number in the executor.
    virtual unsigned long GetJobInstanceId() const = 0;
    virtual void SetJobInstanceId(unsigned long const& id) = 0;
    // Whether this queued job may be dropped for `newJob` of the same kind.
    virtual bool CanBeReplaced(IThreadJob* newJob) = 0;
};

}  // namespace Korvel::Player
