#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A fades to black, then B fades in from black.
class SettingsTransitionFadeInFadeOut : public SettingsOf<SettingsTransitionFadeInFadeOut> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionFadeInFadeOut";
};

}  // namespace Korvel::Proc
