#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A flashes to white, then B appears out of the white.
class SettingsTransitionFlash : public SettingsOf<SettingsTransitionFlash> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionFlash";
};

}  // namespace Korvel::Proc
