#pragma once

#include <grabdefs/ICaptureDevice.h>

#include <basekit/EventHandlerList.h>
#include <basekit/IRefCountable.h>

#include <boost/intrusive_ptr.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Korvel::CaptuRE {

// Learns of devices as they come and go.
class IDeviceMonitorObserver {
public:
    virtual ~IDeviceMonitorObserver() = default;
    virtual void deviceArrived(const boost::intrusive_ptr<ICaptureDevice>& device) = 0;
    virtual void deviceLeft(const boost::intrusive_ptr<ICaptureDevice>& device) = 0;
};

// Watches the devices of one implementation.
class IDeviceMonitor : public virtual Korvel::IRefCountable,
                       public Core::EventHandlerList<IDeviceMonitorObserver, Core::SyncExecutePolicy> {
public:
    using DeviceList = std::vector<boost::intrusive_ptr<ICaptureDevice>>;

    // The devices present that support a capture type of the mask.
    virtual DeviceList availableDevices(int captureType) = 0;
    virtual std::string GetImplName() const = 0;

protected:
    ~IDeviceMonitor() override = default;
};

// The framework's side of a monitor.
class IDeviceListener : public virtual Korvel::IRefCountable {
protected:
    ~IDeviceListener() override = default;
};

using DeviceMonitorFactory =
    std::function<boost::intrusive_ptr<IDeviceMonitor>(const boost::intrusive_ptr<IDeviceListener>& listener)>;

// Where plug-ins register their monitors.
class IDeviceRegistry {
public:
    virtual ~IDeviceRegistry() = default;
    // False when the name is taken.
    virtual bool RegisterImplementation(const std::string& implName, DeviceMonitorFactory factory) = 0;
};

// The C entry of a capture plug-in.
using RegistratorFunction = void (*)(IDeviceRegistry* registry);
inline constexpr const char* REGISTRATOR_SYMBOL = "Registrator";

}  // namespace Korvel::CaptuRE
