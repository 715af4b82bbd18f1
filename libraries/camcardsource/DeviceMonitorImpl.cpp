#include "camcardsource/DeviceMonitorImpl.h"

#include "camcardsource/CaptureDevice.h"
#include "camcardsource/IDeviceEventSource.h"
#include "camcardsource/IVolumeSource.h"
#include "camcardsource/MountedVolumeSource.h"
#include "camcardsource/UdevEventSource.h"

#include <grabdefs/ImplNames.h>

#include <glog/logging.h>

#include <QtCore/QTimer>

#include <algorithm>
#include <iterator>

namespace Korvel::CaptuRE::AVCHD {
namespace {

constexpr std::chrono::milliseconds slice(200);
constexpr std::chrono::milliseconds arrivalLimit(10000);
constexpr std::chrono::milliseconds removalLimit(1000);

// Appends to `to` the volumes of `from` that `other` lacks; both sorted by id.
void appendMissing(const std::vector<USBDevice>& from, const std::vector<USBDevice>& other,
                   std::vector<USBDevice>& to) {
    std::set_difference(from.begin(), from.end(), other.begin(), other.end(), std::back_inserter(to));
}

}  // namespace

boost::intrusive_ptr<IDeviceMonitor> DeviceMonitorImpl::Create() {
    return Create(std::make_shared<UdevEventSource>(), std::make_shared<MountedVolumeSource>());
}

boost::intrusive_ptr<IDeviceMonitor> DeviceMonitorImpl::Create(std::shared_ptr<IDeviceEventSource> events,
                                                               std::shared_ptr<IVolumeSource> volumes) {
    return new DeviceMonitorImpl(std::move(events), std::move(volumes));
}

DeviceMonitorImpl::DeviceMonitorImpl(std::shared_ptr<IDeviceEventSource> events, std::shared_ptr<IVolumeSource> volumes)
    : events(std::move(events)), volumes(std::move(volumes)), checkTimer(std::make_unique<QTimer>()) {
    QObject::connect(checkTimer.get(), &QTimer::timeout, checkTimer.get(), [this] { checkDeviceContainers(); },
                     Qt::DirectConnection);
    checkTimer->start(500);
    notificationThread = std::thread([this] { eventHandler(); });
}

DeviceMonitorImpl::~DeviceMonitorImpl() {
    {
        std::lock_guard<std::mutex> lock(stopMutex);
        stopRequested = true;
    }
    stopSignal.notify_all();
    notificationThread.join();
    checkTimer.reset();
}

IDeviceMonitor::DeviceList DeviceMonitorImpl::availableDevices(int captureType) {
    if (!(captureType & CAPTURE_TYPE_FILE))
        return {};
    std::lock_guard<std::mutex> lock(devicesMutex);
    return devices;
}

std::string DeviceMonitorImpl::GetImplName() const { return Proc::ImplNames::AVCHD; }

bool DeviceMonitorImpl::pause(std::chrono::milliseconds time) {
    std::unique_lock<std::mutex> lock(stopMutex);
    return !stopSignal.wait_for(lock, time, [this] { return stopRequested.load(); });
}

void DeviceMonitorImpl::eventHandler() {
    // The volumes mounted at start.
    USBDeviceRefresh(true);
    USBDeviceRefresh(false);
    while (!stopRequested) {
        switch (events->WaitForEvent(slice)) {
        case IDeviceEventSource::ARRIVED:
            USBDeviceRefresh(true);
            break;
        case IDeviceEventSource::REMOVED:
            USBDeviceRefresh(false);
            break;
        case IDeviceEventSource::NONE:
            break;
        }
    }
}

void DeviceMonitorImpl::USBDeviceRefresh(bool arrived) {
    std::lock_guard<std::mutex> lock(volumesMutex);
    const size_t arrivedBefore = arrivedVolumes.size();
    const size_t leftBefore = leftVolumes.size();
    const auto limit = arrived ? arrivalLimit : removalLimit;
    const auto start = std::chrono::steady_clock::now();
    do {
        std::vector<USBDevice> current = volumes->GetMountedUsbDevices();
        std::sort(current.begin(), current.end());
        std::sort(knownVolumes.begin(), knownVolumes.end());
        appendMissing(current, knownVolumes, arrivedVolumes);
        appendMissing(knownVolumes, current, leftVolumes);
        knownVolumes = std::move(current);
        if (arrived ? arrivedVolumes.size() > arrivedBefore : leftVolumes.size() > leftBefore)
            break;
    } while (pause(slice) &&
             std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start) < limit);
    for (const USBDevice& volume : arrivedVolumes)
        LOG(INFO) << "Arrived new device:" << volume.mountPath;
    for (const USBDevice& volume : leftVolumes)
        LOG(INFO) << "Left device:" << volume.mountPath;
}

void DeviceMonitorImpl::checkDeviceContainers() {
    std::unique_lock<std::mutex> lock(volumesMutex, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    for (const USBDevice& volume : arrivedVolumes) {
        const auto device = CaptureDevice::Create(volume, true);
        if (!device)
            continue;
        {
            std::lock_guard<std::mutex> guard(devicesMutex);
            devices.push_back(device);
        }
        PerformForEachEventHandler([&device](IDeviceMonitorObserver* observer) { observer->deviceArrived(device); });
    }
    arrivedVolumes.clear();
    for (const USBDevice& volume : leftVolumes) {
        const auto gone = CaptureDevice::Create(volume, false);
        bool found = false;
        {
            std::lock_guard<std::mutex> guard(devicesMutex);
            const auto known =
                std::find_if(devices.begin(), devices.end(), [&gone](const auto& device) { return *device == *gone; });
            found = known != devices.end();
            if (found)
                devices.erase(known);
        }
        if (found)
            PerformForEachEventHandler([&gone](IDeviceMonitorObserver* observer) { observer->deviceLeft(gone); });
    }
    leftVolumes.clear();
}

}  // namespace Korvel::CaptuRE::AVCHD
