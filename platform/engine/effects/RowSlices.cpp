#include "engine/effects/RowSlices.h"

#include "engine/ff/WorkerThreads.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace Korvel::FF {

namespace {

// Rows below which a slice is not worth a thread.
constexpr int rowsPerSlice = 64;
constexpr unsigned maxSlices = 8;

}  // namespace

void ForRowSlices(int rows, const std::function<void(int from, int to)>& work) {
    const auto cores = static_cast<unsigned>(UsableCores());
    const auto worth = static_cast<unsigned>(std::max(1, rows / rowsPerSlice));
    const int slices = static_cast<int>(std::min({cores, maxSlices, worth}));
    if (slices <= 1) {
        work(0, rows);
        return;
    }
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(slices - 1));
    const auto edge = [&](int slice) { return static_cast<int>(static_cast<long long>(rows) * slice / slices); };
    int started = 1;
    try {
        for (; started < slices; ++started)
            helpers.emplace_back(work, edge(started), edge(started + 1));
    } catch (const std::system_error&) {
        // No thread to be had: the calling thread does the rest.
    }
    work(0, edge(1));
    if (started < slices)
        work(edge(started), rows);
    for (std::thread& helper : helpers)
        helper.join();
}

}  // namespace Korvel::FF
