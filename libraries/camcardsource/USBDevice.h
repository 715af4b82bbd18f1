#pragma once

#include <string>
#include <utility>

namespace Korvel::CaptuRE::AVCHD {

// A mounted volume that may hold recordings.
struct USBDevice {
    USBDevice() = default;
    USBDevice(std::string displayName, std::string id, std::string vendor, std::string product, std::string serial,
              std::string revision, std::string volumeName, std::string mountPath)
        : displayName(std::move(displayName)), id(std::move(id)), vendor(std::move(vendor)),
          product(std::move(product)), serial(std::move(serial)), revision(std::move(revision)),
          volumeName(std::move(volumeName)), mountPath(std::move(mountPath)) {}

    bool operator<(const USBDevice& other) const { return id < other.id; }

    std::string displayName;  // shown to the user
    std::string id;           // the identity: the mount path of a volume
    // Descriptive fields, empty for volumes.
    std::string vendor;
    std::string product;
    std::string serial;
    std::string revision;
    std::string volumeName;
    std::string mountPath;
};

}  // namespace Korvel::CaptuRE::AVCHD
