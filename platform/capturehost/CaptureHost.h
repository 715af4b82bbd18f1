#pragma once

#include <grabdefs/IDeviceMonitor.h>

#include <memory>
#include <string>

namespace Korvel {
class ioPath;
}

namespace Korvel::CaptuRE {

class DeviceRegistry;

// Loads capture plug-ins and runs one device monitor on a thread of its own
// with a Qt event loop; the monitor's observers are called on that thread.
class CaptureHost {
public:
    CaptureHost();
    // Releases the monitor, ends its thread, then unloads the plug-ins.
    ~CaptureHost();
    CaptureHost(const CaptureHost&) = delete;
    CaptureHost& operator=(const CaptureHost&) = delete;

    // Loads the plug-in and calls its Registrator; false, logged, when it
    // does not load or has no Registrator.
    bool LoadPlugin(const ioPath& path);
    DeviceRegistry& Registry();

    // Makes the monitor of `implName` on the monitor thread with `observer`
    // registered; false when no plug-in registered the name or it made none.
    bool StartMonitor(const std::string& implName, IDeviceMonitorObserver* observer);
    // The monitor's devices, asked on its thread; empty without a monitor.
    IDeviceMonitor::DeviceList AvailableDevices(int captureType);
    // Releases the monitor on its thread.
    void StopMonitor();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Korvel::CaptuRE
