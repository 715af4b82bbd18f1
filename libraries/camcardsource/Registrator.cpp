#include "camcardsource/DeviceMonitor.h"

#include <grabdefs/ImplNames.h>

// The plug-in's one entry: registers its monitors with the capture framework.
extern "C" __attribute__((visibility("default"))) void Registrator(Korvel::CaptuRE::IDeviceRegistry* registry) {
    if (!registry)
        return;
    registry->RegisterImplementation(Korvel::Proc::ImplNames::AVCHD,
                                     [](const boost::intrusive_ptr<Korvel::CaptuRE::IDeviceListener>& listener) {
                                         return Korvel::CaptuRE::AVCHD::DeviceMonitor::Create(listener);
                                     });
}
