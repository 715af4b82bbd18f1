#pragma once

#include <cstdint>

namespace Progress {

// The state of an analysis job, as its notifications and the analysis
// helpers report it. Controllers send Running, Cancelled and Finished;
// receivers take Failed as an end without a result, like Cancelled.
enum State : std::int32_t {
    NotStarted = 0,
    // The notification carries the progress.
    Running = 1,
    Failed = 2,
    Cancelled = 3,
    // The notification carries the result.
    Finished = 4,
};

}  // namespace Progress
