#include "basekit/DyLib.h"

#include <glog/logging.h>

#include <dlfcn.h>
#include <unistd.h>

#include <limits.h>
#include <mutex>
#include <string>

namespace Korvel::Core {

namespace {

std::mutex pathsMutex;
std::string pluginsFolder;

std::string executableFolder() {
    char path[PATH_MAX];
    const ssize_t size = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (size <= 0)
        return ".";
    const std::string executable(path, std::size_t(size));
    return executable.substr(0, executable.rfind('/'));
}

}  // namespace

DyLib::~DyLib() {
    Close();
}

bool DyLib::Open(const ioPath& path) {
    Close();
    handle_ = dlopen(path.string().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        LOG(INFO) << "Cannot load the module " << path.string() << ": " << dlerror();
    return handle_ != nullptr;
}

void DyLib::Close() {
    if (handle_)
        dlclose(handle_);
    handle_ = nullptr;
}

void* DyLib::Symbol(const char* name) const {
    return handle_ ? dlsym(handle_, name) : nullptr;
}

ioPath GetLibraryPath(SysPaths) {
    std::lock_guard<std::mutex> lock(pathsMutex);
    return ioPath(pluginsFolder.empty() ? executableFolder() + "/plugins" : pluginsFolder);
}

void SetLibraryPath(SysPaths, ioPath folder) {
    std::lock_guard<std::mutex> lock(pathsMutex);
    pluginsFolder = folder.string();
}

ioPath GetPlatformModuleName(const ioPath& name) {
    return ioPath("lib" + name.string() + ".so");
}

}  // namespace Korvel::Core
