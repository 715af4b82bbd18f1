#include "playbackcore/CJobPriorityExecutor.h"

namespace Korvel::Player {

bool CJobPriorityExecutor::SetJob(long long priority, IThreadJob* job, bool replace) {
    return Enqueue(job, replace, [priority](const Queue& queue) {
        long long key = priority;
        while (queue.count(key))
            ++key;
        return key;
    });
}

}  // namespace Korvel::Player
