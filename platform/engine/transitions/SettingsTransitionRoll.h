#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A rolls up towards one side, or B unrolls over A.
class SettingsTransitionRoll : public SettingsOf<SettingsTransitionRoll> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionRoll";

    void SetDir(int value) { dir = value; }
    void SetType(int value) { type = value; }
    void SetSize(unsigned int value) { size = value; }

    // 0 left, 1 right, 2 up, 3 down.
    int dir = 0;
    // 0 roll, 1 unroll.
    int type = 0;
    // Roll thickness, in percent of the frame.
    unsigned int size = 10u;
};

}  // namespace Korvel::Proc
