#include "capturehost/DeviceRegistry.h"

namespace Korvel::CaptuRE {

bool DeviceRegistry::RegisterImplementation(const std::string& implName, DeviceMonitorFactory factory) {
    std::lock_guard<std::mutex> lock(mutex);
    return factory && factories.emplace(implName, std::move(factory)).second;
}

DeviceMonitorFactory DeviceRegistry::Find(const std::string& implName) const {
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = factories.find(implName);
    return found == factories.end() ? DeviceMonitorFactory() : found->second;
}

std::vector<std::string> DeviceRegistry::Names() const {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> names;
    for (const auto& entry : factories)
        names.push_back(entry.first);
    return names;
}

}  // namespace Korvel::CaptuRE
