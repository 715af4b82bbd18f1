#pragma once

#include "camcardsource/USBDevice.h"

#include <vector>

namespace Korvel::CaptuRE::AVCHD {

// Lists the removable volumes mounted now.
class IVolumeSource {
public:
    virtual ~IVolumeSource() = default;
    virtual std::vector<USBDevice> GetMountedUsbDevices() = 0;
};

}  // namespace Korvel::CaptuRE::AVCHD
