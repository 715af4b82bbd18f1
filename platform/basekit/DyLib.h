#pragma once

#include "basekit/ioPath.h"

namespace Korvel {

// The path `name` inside the folder `folder`.
inline ioPath operator/(const ioPath& folder, const ioPath& name) {
    if (folder.empty())
        return name;
    const bool separated = folder.string().back() == '/';
    return ioPath(folder.string() + (separated ? "" : "/") + name.string());
}

}  // namespace Korvel

namespace Korvel::Core {

// A loaded dynamic library (a plug-in module), released when destroyed.
class DyLib {
public:
    DyLib() = default;
    ~DyLib();
    DyLib(const DyLib&) = delete;
    DyLib& operator=(const DyLib&) = delete;

    // Loads the module; false, with the loader's reason logged, when it
    // does not load. A module loaded before is released first.
    bool Open(const ioPath& path);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }
    // The address of the exported symbol `name`; null when there is none.
    void* Symbol(const char* name) const;

private:
    void* handle_ = nullptr;
};

// The system folders of the engine: 0 is the folder of its plug-in modules.
enum SysPaths : int {
    SYS_PATH_PLUGINS = 0,
};

// The folder: "plugins" beside the executable unless SetLibraryPath chose another.
ioPath GetLibraryPath(SysPaths which);
void SetLibraryPath(SysPaths which, ioPath folder);

// The platform's file name of a module: "lib<name>.so".
ioPath GetPlatformModuleName(const ioPath& name);

}  // namespace Korvel::Core
