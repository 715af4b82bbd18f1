// Loads a capture plug-in and prints the devices its monitor reports, with
// their recordings, until interrupted.

#include "capturehost/CaptureHost.h"

#include <grabdefs/ICaptureSettings.h>

#include <basekit/DyLib.h>
#include <basekit/ioPath.h>

#include <glog/logging.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include <csignal>
#include <iostream>
#include <mutex>

namespace {

using namespace Korvel::CaptuRE;

class Printer : public IDeviceMonitorObserver {
public:
    void deviceArrived(const boost::intrusive_ptr<ICaptureDevice>& device) override {
        std::lock_guard<std::mutex> lock(mutex);
        std::cout << "arrived: " << device->GetDisplayName() << " (" << device->GetID() << ")\n";
        for (const auto& settings : device->GetAvailableSettings(CAPTURE_TYPE_FILE))
            std::cout << "  " << settings->GetDisplayName() << "\n";
        std::cout.flush();
    }
    void deviceLeft(const boost::intrusive_ptr<ICaptureDevice>& device) override {
        std::lock_guard<std::mutex> lock(mutex);
        std::cout << "left: " << device->GetID() << std::endl;
    }

private:
    std::mutex mutex;
};

volatile std::sig_atomic_t interrupted = 0;

void interrupt(int) { interrupted = 1; }

}  // namespace

int main(int argc, char** argv) {
    google::InitGoogleLogging(argv[0]);
    QCoreApplication application(argc, argv);
    const Korvel::ioPath plugin =
        argc > 1 ? Korvel::ioPath(argv[1])
                 : Korvel::Core::GetLibraryPath(Korvel::Core::SYS_PATH_PLUGINS) /
                       Korvel::Core::GetPlatformModuleName(Korvel::ioPath("camcardsource"));
    const std::string implName = argc > 2 ? argv[2] : "AVCHD";
    Printer printer;
    CaptureHost host;
    if (!host.LoadPlugin(plugin) || !host.StartMonitor(implName, &printer)) {
        std::cerr << "No monitor " << implName << " in " << plugin.string() << std::endl;
        return 1;
    }
    std::signal(SIGINT, interrupt);
    std::signal(SIGTERM, interrupt);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [] {
        if (interrupted)
            QCoreApplication::quit();
    });
    watch.start(200);
    return application.exec();
}
