#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A and B on two faces of a cube that turns to the left.
class SettingsTransitionCube : public SettingsOf<SettingsTransitionCube> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionCube";
};

}  // namespace Korvel::Proc
