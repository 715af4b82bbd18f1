#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc::ImplNames {

// The camera import plug-in for AVCHD cameras and cards.
inline constexpr const char* AVCHD = "AVCHD";

}  // namespace Korvel::Proc::ImplNames
