#include "camcardsource/CaptureDevice.h"

#include "camcardsource/CaptureSettings.h"

#include <grabdefs/ImplNames.h>

#include <glog/logging.h>

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <locale>
#include <system_error>

namespace Korvel::CaptuRE::AVCHD {
namespace {

namespace fs = std::filesystem;

bool equalNoCase(const std::string& a, const std::string& b) {
    const std::locale locale;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&locale](char x, char y) {
               return std::toupper(x, locale) == std::toupper(y, locale);
           });
}

}  // namespace

boost::intrusive_ptr<ICaptureDevice> CaptureDevice::Create(const USBDevice& volume, bool requireFolder) {
    const ioPath folder = findCaptureFilesFolder(ioPath(volume.mountPath), CAPTURE_FILES_FOLDER_NAME);
    if (requireFolder && folder.empty())
        return nullptr;
    return new CaptureDevice(volume, folder);
}

CaptureDevice::CaptureDevice(const USBDevice& volume, const ioPath& folder)
    : usbDevice(volume), captureFolder(folder), settings(filesInFolder(folder, CAPTURE_FILE_EXTENSION)) {
    LOG(INFO) << "CaptureDevice created with mount path=" << usbDevice.mountPath
              << ", and end path=" << captureFolder.string();
}

ioPath CaptureDevice::findCaptureFilesFolder(const ioPath& root, const std::string& folderName) {
    std::error_code error;
    if (root.empty() || !fs::exists(fs::u8path(root.string()), error))
        return {};
    LOG(INFO) << "findCaptureFilesFolder start!";
    fs::recursive_directory_iterator walk(fs::u8path(root.string()), error);
    for (const fs::recursive_directory_iterator end; !error && walk != end;) {
        std::error_code statusError;
        if (fs::is_directory(walk->status(statusError)) && equalNoCase(walk->path().filename().u8string(), folderName)) {
            const std::string found = walk->path().u8string();
            LOG(INFO) << "findCaptureFilesFolder end=" << std::quoted(found, '"', '&');
            return ioPath(found);
        }
        walk.increment(error);
        if (error) {
            // An unreadable folder is left out.
            walk.disable_recursion_pending();
            walk.increment(error);
        }
    }
    LOG(INFO) << "findCaptureFilesFolder end!";
    return {};
}

ICaptureDevice::SettingsList CaptureDevice::filesInFolder(const ioPath& folder, const std::string& extension) {
    SettingsList files;
    std::error_code error;
    const fs::path path = fs::u8path(folder.string());
    if (folder.empty() || !fs::is_directory(path, error))
        return files;
    const std::string wanted = "." + extension;
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
        if (!fs::is_regular_file(entry.status()))
            continue;
        if (!extension.empty() && !equalNoCase(entry.path().extension().u8string(), wanted))
            continue;
        files.push_back(CaptureSettings::Create(ioPath(entry.path().u8string())));
    }
    return files;
}

std::string CaptureDevice::GetDisplayName() const { return usbDevice.displayName; }

std::string CaptureDevice::GetID() const { return usbDevice.id; }

int CaptureDevice::GetSupportedCaptureType() const { return CAPTURE_TYPE_FILE; }

ICaptureDevice::SettingsList CaptureDevice::GetAvailableSettings(int captureType) const {
    return (captureType & CAPTURE_TYPE_FILE) ? settings : SettingsList();
}

std::string CaptureDevice::GetImplName() const { return Proc::ImplNames::AVCHD; }

}  // namespace Korvel::CaptuRE::AVCHD
