#include "camcardsource/DeviceMonitor.h"

#include "camcardsource/DeviceMonitorImpl.h"

#include <grabdefs/ImplNames.h>

namespace Korvel::CaptuRE::AVCHD {

boost::intrusive_ptr<IDeviceMonitor> DeviceMonitor::Create(const boost::intrusive_ptr<IDeviceListener>&) {
    return new DeviceMonitor(DeviceMonitorImpl::Create());
}

DeviceMonitor::DeviceMonitor(boost::intrusive_ptr<IDeviceMonitor> impl) : impl(std::move(impl)) {
    if (this->impl)
        this->impl->RegisterEventHandler(this);
}

DeviceMonitor::~DeviceMonitor() {
    // Stops the platform monitor before the observers go.
    if (impl)
        impl->UnregisterEventHandler(this);
    impl = nullptr;
}

IDeviceMonitor::DeviceList DeviceMonitor::availableDevices(int captureType) {
    return (captureType & CAPTURE_TYPE_FILE) && impl ? impl->availableDevices(captureType) : DeviceList();
}

std::string DeviceMonitor::GetImplName() const { return Proc::ImplNames::AVCHD; }

void DeviceMonitor::deviceArrived(const boost::intrusive_ptr<ICaptureDevice>& device) {
    PerformForEachEventHandler([&device](IDeviceMonitorObserver* observer) { observer->deviceArrived(device); });
}

void DeviceMonitor::deviceLeft(const boost::intrusive_ptr<ICaptureDevice>& device) {
    PerformForEachEventHandler([&device](IDeviceMonitorObserver* observer) { observer->deviceLeft(device); });
}

}  // namespace Korvel::CaptuRE::AVCHD
