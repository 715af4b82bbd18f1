#pragma once

#include <grabdefs/ICaptureDevice.h>
#include <grabdefs/ICaptureSettings.h>

#include <basekit/Exception.h>

#include <boost/intrusive_ptr.hpp>
#include <boost/throw_exception.hpp>

#include <algorithm>
#include <stdexcept>

namespace Korvel::CaptuRE {

// A device with one of its settings, the material of a capture session.
template <class Device, class Settings>
struct CaptureUnit {
    using DeviceType = Device;
    using SettingsType = Settings;

    CaptureUnit() = default;
    // Throws std::logic_error when the device does not offer the settings.
    CaptureUnit(boost::intrusive_ptr<Device> d, boost::intrusive_ptr<Settings> s)
        : device(std::move(d)), settings(std::move(s)) {
        if (!device || !settings || settings->IsDefault())
            return;
        const auto offered = device->GetAvailableSettings(settings->GetSupportedCaptureType());
        const ICaptureSettings* own = settings.get();
        const bool found = std::any_of(offered.begin(), offered.end(),
                                       [own](const auto& candidate) { return candidate.get() == own; });
        if (!found)
            boost::throw_exception(Korvel::AddStack<std::logic_error>("Incompatible device and settings"),
                                   BOOST_CURRENT_LOCATION);
    }

    boost::intrusive_ptr<Device> device;
    boost::intrusive_ptr<Settings> settings;
};

// Picks, from units over the framework's interfaces, the first whose device
// and settings are of the unit type Unit's classes and whose device supports
// a capture type of the mask. An empty unit when none qualifies.
template <class Unit>
struct Find {
    template <class Units>
    Unit operator()(const Units& units, int mask) const {
        for (const auto& unit : units) {
            if (!unit.device || !unit.settings || !(unit.device->GetSupportedCaptureType() & mask))
                continue;
            auto* device = dynamic_cast<typename Unit::DeviceType*>(unit.device.get());
            auto* settings = dynamic_cast<typename Unit::SettingsType*>(unit.settings.get());
            if (device && settings)
                return Unit(boost::intrusive_ptr<typename Unit::DeviceType>(device),
                            boost::intrusive_ptr<typename Unit::SettingsType>(settings));
        }
        return Unit();
    }
};

}  // namespace Korvel::CaptuRE
