#pragma once

#include "camcardsource/IDeviceEventSource.h"

#include <memory>

namespace Korvel::CaptuRE::AVCHD {

// USB and block devices coming and going, from udev. Without a udev
// monitor it waits out every slice without events.
class UdevEventSource : public IDeviceEventSource {
public:
    UdevEventSource();
    ~UdevEventSource() override;

    Event WaitForEvent(std::chrono::milliseconds slice) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Korvel::CaptuRE::AVCHD
