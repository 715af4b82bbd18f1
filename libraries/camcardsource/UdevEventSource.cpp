#include "camcardsource/UdevEventSource.h"

#include <glog/logging.h>

#include <libudev.h>
#include <poll.h>

#include <cstring>
#include <thread>

namespace Korvel::CaptuRE::AVCHD {

struct UdevEventSource::Impl {
    udev* context = nullptr;
    udev_monitor* monitor = nullptr;
};

UdevEventSource::UdevEventSource() : impl(std::make_unique<Impl>()) {
    impl->context = udev_new();
    if (impl->context)
        impl->monitor = udev_monitor_new_from_netlink(impl->context, "udev");
    if (!impl->monitor || udev_monitor_filter_add_match_subsystem_devtype(impl->monitor, "usb", nullptr) < 0 ||
        udev_monitor_filter_add_match_subsystem_devtype(impl->monitor, "block", nullptr) < 0 ||
        udev_monitor_enable_receiving(impl->monitor) < 0) {
        LOG(ERROR) << "Could not watch USB devices through udev.";
        if (impl->monitor)
            udev_monitor_unref(impl->monitor);
        impl->monitor = nullptr;
    }
}

UdevEventSource::~UdevEventSource() {
    if (impl->monitor)
        udev_monitor_unref(impl->monitor);
    if (impl->context)
        udev_unref(impl->context);
}

IDeviceEventSource::Event UdevEventSource::WaitForEvent(std::chrono::milliseconds slice) {
    if (!impl->monitor) {
        std::this_thread::sleep_for(slice);
        return NONE;
    }
    pollfd watched{udev_monitor_get_fd(impl->monitor), POLLIN, 0};
    if (poll(&watched, 1, int(slice.count())) <= 0)
        return NONE;
    udev_device* device = udev_monitor_receive_device(impl->monitor);
    if (!device)
        return NONE;
    const char* action = udev_device_get_action(device);
    Event event = NONE;
    if (action && std::strcmp(action, "add") == 0)
        event = ARRIVED;
    else if (action && std::strcmp(action, "remove") == 0)
        event = REMOVED;
    udev_device_unref(device);
    return event;
}

}  // namespace Korvel::CaptuRE::AVCHD
