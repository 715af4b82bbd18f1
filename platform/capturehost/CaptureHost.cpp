#include "capturehost/CaptureHost.h"

#include "capturehost/DeviceRegistry.h"

#include <basekit/DyLib.h>

#include <glog/logging.h>

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QThread>

#include <list>

namespace Korvel::CaptuRE {

struct CaptureHost::Impl {
    // Runs `work` on the monitor thread and waits for it.
    template <class Work>
    void onMonitorThread(const Work& work) {
        QMetaObject::invokeMethod(&context, work, Qt::BlockingQueuedConnection);
    }

    std::list<Core::DyLib> plugins;  // unloaded last
    DeviceRegistry registry;
    QThread thread;
    QObject context;  // lives on `thread`
    boost::intrusive_ptr<IDeviceMonitor> monitor;
    IDeviceMonitorObserver* observer = nullptr;
};

CaptureHost::CaptureHost() : impl(std::make_unique<Impl>()) {
    impl->thread.setObjectName("CaptureMonitor");
    impl->context.moveToThread(&impl->thread);
    impl->thread.start();
}

CaptureHost::~CaptureHost() {
    StopMonitor();
    impl->thread.quit();
    impl->thread.wait();
}

bool CaptureHost::LoadPlugin(const ioPath& path) {
    Core::DyLib& plugin = impl->plugins.emplace_back();
    if (!plugin.Open(path)) {
        impl->plugins.pop_back();
        return false;
    }
    const auto registrator = reinterpret_cast<RegistratorFunction>(plugin.Symbol(REGISTRATOR_SYMBOL));
    if (!registrator) {
        LOG(ERROR) << "The capture plug-in " << path.string() << " has no " << REGISTRATOR_SYMBOL;
        impl->plugins.pop_back();
        return false;
    }
    registrator(&impl->registry);
    return true;
}

DeviceRegistry& CaptureHost::Registry() { return impl->registry; }

bool CaptureHost::StartMonitor(const std::string& implName, IDeviceMonitorObserver* observer) {
    StopMonitor();
    const DeviceMonitorFactory factory = impl->registry.Find(implName);
    if (!factory)
        return false;
    impl->onMonitorThread([this, &factory, observer] {
        impl->monitor = factory(nullptr);
        if (impl->monitor)
            impl->monitor->RegisterEventHandler(observer);
        impl->observer = observer;
    });
    return impl->monitor != nullptr;
}

IDeviceMonitor::DeviceList CaptureHost::AvailableDevices(int captureType) {
    IDeviceMonitor::DeviceList devices;
    impl->onMonitorThread([this, &devices, captureType] {
        if (impl->monitor)
            devices = impl->monitor->availableDevices(captureType);
    });
    return devices;
}

void CaptureHost::StopMonitor() {
    impl->onMonitorThread([this] {
        if (impl->monitor)
            impl->monitor->UnregisterEventHandler(impl->observer);
        impl->monitor = nullptr;
        impl->observer = nullptr;
    });
}

}  // namespace Korvel::CaptuRE
