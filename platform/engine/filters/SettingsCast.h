#pragma once

#include <engine/Settings.h>

#include <cstring>

namespace Korvel::FF {

// The settings as class S when their class id is S's, otherwise null.
template <class S>
const S* settingsOf(const Proc::Settings& settings) {
    return std::strcmp(settings.GetClassId(), S::CLASS_ID) == 0 ? static_cast<const S*>(&settings) : nullptr;
}

}  // namespace Korvel::FF
