#pragma once

#include "camcardsource/IVolumeSource.h"

namespace Korvel::CaptuRE::AVCHD {

// The mounted volumes whose block device is removable or on USB, as udev
// describes them; the volume's display name and its mount path.
class MountedVolumeSource : public IVolumeSource {
public:
    std::vector<USBDevice> GetMountedUsbDevices() override;
};

}  // namespace Korvel::CaptuRE::AVCHD
