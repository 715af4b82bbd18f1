#pragma once

#include <functional>

namespace Korvel::FF {

// Runs `work(from, to)` over the rows [0, rows) in slices on several
// threads, the calling one among them, and returns once all are done.
// Small pictures stay on the calling thread. `work` must not throw.
void ForRowSlices(int rows, const std::function<void(int from, int to)>& work);

}  // namespace Korvel::FF
