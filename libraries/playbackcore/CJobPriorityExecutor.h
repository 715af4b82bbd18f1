#pragma once

#include <playbackcore/CJobExecutorBase.h>

namespace Korvel::Player {

// A job executor whose queue runs by priority, the smallest first; jobs of
// equal priority run in queuing order.
class PLAYBACKCORE_EXPORT CJobPriorityExecutor : public CJobExecutorBase {
public:
    CJobPriorityExecutor() = default;
    ~CJobPriorityExecutor() override = default;

    // Queues `job` under `priority`, or the next free key above it; see Enqueue.
    bool SetJob(long long priority, IThreadJob* job, bool replace);
};

}  // namespace Korvel::Player
