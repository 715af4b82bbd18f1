#pragma once

#include <engine/core/Property.h>

#include <string>

namespace Korvel::Core {

// A statistics record named `name` with the children "Time" (microseconds)
// and "Count"; a count beyond the signed 64-bit range is held at its top.
Property MakeStatistics(const std::string& name, long long time, unsigned long long count);

}  // namespace Korvel::Core
