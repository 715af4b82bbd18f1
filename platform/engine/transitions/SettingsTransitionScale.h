#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// B grows from the centre over A, or A shrinks away over B.
class SettingsTransitionScale : public SettingsOf<SettingsTransitionScale> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionScale";

    void SetType(int value) { type = value; }

    // 0 in (B grows), 1 out (A shrinks).
    int type = 0;
};

}  // namespace Korvel::Proc
