#include "camcardsource/MountedVolumeSource.h"

#include <libudev.h>

#include <QtCore/QFileInfo>
#include <QtCore/QStorageInfo>

#include <cstring>
#include <memory>

namespace Korvel::CaptuRE::AVCHD {
namespace {

bool isRemovable(udev* context, const QByteArray& devicePath) {
    const QByteArray name = QFileInfo(QString::fromLocal8Bit(devicePath)).canonicalFilePath().section('/', -1).toLocal8Bit();
    if (name.isEmpty())
        return false;
    std::unique_ptr<udev_device, decltype(&udev_device_unref)> device(
        udev_device_new_from_subsystem_sysname(context, "block", name.constData()), udev_device_unref);
    if (!device)
        return false;
    const char* bus = udev_device_get_property_value(device.get(), "ID_BUS");
    if (bus && std::strcmp(bus, "usb") == 0)
        return true;
    // A partition's removable flag is on its disk.
    udev_device* disk = udev_device_get_parent_with_subsystem_devtype(device.get(), "block", "disk");
    for (udev_device* each : {device.get(), disk}) {
        const char* removable = each ? udev_device_get_sysattr_value(each, "removable") : nullptr;
        if (removable && std::strcmp(removable, "1") == 0)
            return true;
    }
    return false;
}

}  // namespace

std::vector<USBDevice> MountedVolumeSource::GetMountedUsbDevices() {
    std::vector<USBDevice> volumes;
    std::unique_ptr<udev, decltype(&udev_unref)> context(udev_new(), udev_unref);
    if (!context)
        return volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid() || !storage.isReady() || !isRemovable(context.get(), storage.device()))
            continue;
        const std::string name = storage.displayName().toStdString();
        const std::string path = storage.rootPath().toStdString();
        volumes.emplace_back(name, path, "", "", "", "", name, path);
    }
    return volumes;
}

}  // namespace Korvel::CaptuRE::AVCHD
