#include "playbackcore/CJobExecutor.h"

namespace Korvel::Player {

bool CJobExecutor::SetJob(IThreadJob* job, bool atFront, bool replace) {
    return Enqueue(job, replace, [atFront](const Queue& queue) -> long long {
        if (queue.empty())
            return 0;
        return atFront ? queue.begin()->first - 1 : queue.rbegin()->first + 1;
    });
}

}  // namespace Korvel::Player
