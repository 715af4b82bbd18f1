#pragma once

#include <grabdefs/IDeviceMonitor.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::CaptuRE::AVCHD {

// The plug-in's monitor for the framework: passes on what its platform
// implementation reports to its own observers.
class DeviceMonitor : public virtual IDeviceMonitor, public virtual IDeviceMonitorObserver {
public:
    // A monitor on the platform's devices; the listener is not used.
    static boost::intrusive_ptr<IDeviceMonitor> Create(const boost::intrusive_ptr<IDeviceListener>& listener);
    explicit DeviceMonitor(boost::intrusive_ptr<IDeviceMonitor> impl);
    ~DeviceMonitor() override;

    DeviceList availableDevices(int captureType) override;
    std::string GetImplName() const override;
    void deviceArrived(const boost::intrusive_ptr<ICaptureDevice>& device) override;
    void deviceLeft(const boost::intrusive_ptr<ICaptureDevice>& device) override;

private:
    boost::intrusive_ptr<IDeviceMonitor> impl;
};

}  // namespace Korvel::CaptuRE::AVCHD
