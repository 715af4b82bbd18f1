#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A folds into vertical pleats that close towards one side, uncovering B.
class SettingsTransitionOrigamiPleats : public SettingsOf<SettingsTransitionOrigamiPleats> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionOrigamiPleats";

    void SetDir(int value) { dir = value; }
    void SetNum(unsigned int value) { num = value; }

    // 0 pleats close to the left, 1 to the right.
    int dir = 1;
    // Number of pleats.
    unsigned int num = 4u;
};

}  // namespace Korvel::Proc
