#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A folds along its middle line away from the viewer, uncovering B.
class SettingsTransitionOrigamiValley : public SettingsOf<SettingsTransitionOrigamiValley> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionOrigamiValley";
};

}  // namespace Korvel::Proc
