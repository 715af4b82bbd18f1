#pragma once

#include "camcardsource/USBDevice.h"

#include <grabdefs/ICaptureDevice.h>

#include <basekit/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::CaptuRE::AVCHD {

// The folder that holds the recordings, and their extension.
inline constexpr const char* CAPTURE_FILES_FOLDER_NAME = "STREAM";
inline constexpr const char* CAPTURE_FILE_EXTENSION = "MTS";

// A camera or card whose recordings folder was found; one settings object
// per recording, fixed when it is made.
class CaptureDevice : public ICaptureDevice {
public:
    // Null when `requireFolder` is set and the volume has no recordings folder.
    static boost::intrusive_ptr<ICaptureDevice> Create(const USBDevice& volume, bool requireFolder);
    CaptureDevice(const USBDevice& volume, const ioPath& folder);

    // The first folder below `root` named `folderName` in any case; empty when none.
    static ioPath findCaptureFilesFolder(const ioPath& root, const std::string& folderName);
    // A settings object per file of `folder` (not its subfolders) with the
    // extension, in any case; every file for an empty extension.
    static SettingsList filesInFolder(const ioPath& folder, const std::string& extension);

    std::string GetDisplayName() const override;
    std::string GetID() const override;
    int GetSupportedCaptureType() const override;
    SettingsList GetAvailableSettings(int captureType) const override;
    std::string GetImplName() const override;

private:
    const USBDevice usbDevice;
    const ioPath captureFolder;
    const SettingsList settings;
};

}  // namespace Korvel::CaptuRE::AVCHD
