#pragma once

#include <chrono>

namespace Korvel::CaptuRE::AVCHD {

// Tells that devices were plugged in or out, which means the volumes must be
// looked at again.
class IDeviceEventSource {
public:
    enum Event { NONE, ARRIVED, REMOVED };

    virtual ~IDeviceEventSource() = default;
    // The next event, waiting at most `slice`; NONE when none came.
    virtual Event WaitForEvent(std::chrono::milliseconds slice) = 0;
};

}  // namespace Korvel::CaptuRE::AVCHD
