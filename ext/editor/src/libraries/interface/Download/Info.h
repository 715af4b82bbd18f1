#pragma once

#include <cstdint>

namespace Download {

// The download state of one item within one download object.
struct Info {
    // The last progress that the downloader reported.
    double progress = 0;
    // The download ended with an error.
    bool failed = false;
    // 0 requested, 1 downloading, 2 ended (finished or failed).
    std::int32_t state = 0;
};

}  // namespace Download
