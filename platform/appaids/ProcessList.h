#pragma once

#include <basekit/ioPath.h>

#include <string>

namespace Korvel::Core {

// Whether a process of this user runs whose program file is named
// `executableName` and, when `moduleArgument` is not empty, that was given
// that argument. Reads the kernel's process list.
bool IsProcessRunning(const std::string& executableName, const std::string& moduleArgument);

// The program file of a running process; empty when it cannot be read.
std::string ProcessExecutable(long long processId);

// Where the running program lies.
struct AppLocations {
    Korvel::ioPath applicationFolder;
    static AppLocations GetLocations();
};

}  // namespace Korvel::Core
