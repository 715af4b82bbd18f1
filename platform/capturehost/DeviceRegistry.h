#pragma once

#include <grabdefs/IDeviceMonitor.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Korvel::CaptuRE {

// The monitor factories that plug-ins registered, by implementation name.
class DeviceRegistry : public IDeviceRegistry {
public:
    bool RegisterImplementation(const std::string& implName, DeviceMonitorFactory factory) override;
    // Empty when the name is not registered.
    DeviceMonitorFactory Find(const std::string& implName) const;
    std::vector<std::string> Names() const;

private:
    mutable std::mutex mutex;
    std::map<std::string, DeviceMonitorFactory> factories;
};

}  // namespace Korvel::CaptuRE
