#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A turns over like a page from one corner, uncovering B.
class SettingsTransitionPageturn : public SettingsOf<SettingsTransitionPageturn> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionPageturn";

    void SetDir(int value) { dir = value; }
    void SetType(int value) { type = value; }

    // Corner that turns: 0 left and up, 1 right and up, 2 left and down, 3 right and down.
    int dir = 0;
    // 0 the back of the page is blank, 1 it shows A mirrored.
    int type = 0;
};

}  // namespace Korvel::Proc
