#pragma once

#include <playbackcore/CJobExecutorBase.h>

namespace Korvel::Player {

// A job executor whose queue runs in queuing order.
class PLAYBACKCORE_EXPORT CJobExecutor : public CJobExecutorBase {
public:
    CJobExecutor() = default;
    ~CJobExecutor() override = default;

    // Queues `job` at the front or the back; see Enqueue.
    bool SetJob(IThreadJob* job, bool atFront, bool replace);
};

}  // namespace Korvel::Player
