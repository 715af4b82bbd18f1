#pragma once

#include "camcardsource/USBDevice.h"

#include <grabdefs/IDeviceMonitor.h>

#include <boost/intrusive_ptr.hpp>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QTimer;

namespace Korvel::CaptuRE::AVCHD {

class IDeviceEventSource;
class IVolumeSource;

// Finds cameras and cards among the removable volumes. A thread polls the
// volumes after every device event and queues the volumes that came and
// went; a 500 ms timer on the creating thread, which must run a Qt event
// loop, turns them into devices and notifies the observers.
class DeviceMonitorImpl : public IDeviceMonitor {
public:
    // Started, on udev and the mounted volumes.
    static boost::intrusive_ptr<IDeviceMonitor> Create();
    static boost::intrusive_ptr<IDeviceMonitor> Create(std::shared_ptr<IDeviceEventSource> events,
                                                       std::shared_ptr<IVolumeSource> volumes);
    DeviceMonitorImpl(std::shared_ptr<IDeviceEventSource> events, std::shared_ptr<IVolumeSource> volumes);
    // Returns within one event slice, ending a poll under way.
    ~DeviceMonitorImpl() override;

    DeviceList availableDevices(int captureType) override;
    std::string GetImplName() const override;

private:
    void checkDeviceContainers();
    void eventHandler();
    void USBDeviceRefresh(bool arrived);
    // Waits `time` unless a stop comes first; whether to go on.
    bool pause(std::chrono::milliseconds time);

    const std::shared_ptr<IDeviceEventSource> events;
    const std::shared_ptr<IVolumeSource> volumes;

    std::mutex devicesMutex;
    DeviceList devices;
    std::unique_ptr<QTimer> checkTimer;
    std::atomic<bool> stopRequested{false};
    std::mutex stopMutex;
    std::condition_variable stopSignal;
    std::mutex volumesMutex;
    std::vector<USBDevice> knownVolumes;
    std::vector<USBDevice> arrivedVolumes;
    std::vector<USBDevice> leftVolumes;
    std::thread notificationThread;
};

}  // namespace Korvel::CaptuRE::AVCHD
