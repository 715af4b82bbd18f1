#pragma once

#include <boost/atomic.hpp>

namespace Korvel::CaptuRE::AVCHD {

// The state by which the owner of a task cancels it.
struct TaskState {
    enum Values : int {
        Running = 0,
        Cancelled = 1,
        Done = 2,  // no task in progress
    };
};

using AtomicTaskState = boost::atomics::atomic<TaskState::Values>;

}  // namespace Korvel::CaptuRE::AVCHD
