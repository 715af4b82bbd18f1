#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// B opens through horizontal blinds.
class SettingsTransitionBlinds : public SettingsOf<SettingsTransitionBlinds> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionBlinds";

    void SetType(int value) { type = value; }

    // 0 down.
    int type = 0;
};

}  // namespace Korvel::Proc
