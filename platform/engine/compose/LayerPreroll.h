#pragma once

#include <chrono>
#include <future>

namespace Korvel::FF {

// A layer's stream sought (and its first data read) on a thread of its own
// ahead of the layer's start, so that the read reaching the layer does not
// wait for the seek. While the task runs it owns the layer's stream and read
// state; the map waits for it before touching either.
struct LayerPreroll {
    // The seek and the first read; its value is the seek's result.
    std::future<bool> task;
    // The map time the stream was sought to.
    long long at = 0;
    // The map's count of edits when the task began.
    unsigned long long edits = 0;

    // The task is still running.
    bool Busy() const { return task.valid() && task.wait_for(std::chrono::seconds(0)) != std::future_status::ready; }
    // Waits for the task to finish.
    void Join() const {
        if (task.valid())
            task.wait();
    }
};

}  // namespace Korvel::FF
