#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A breaks into pieces that fly away over B.
class SettingsTransitionShatter : public SettingsOf<SettingsTransitionShatter> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionShatter";

    void SetDir(int value) { dir = value; }
    void SetNum(unsigned int value) { num = value; }

    // 0 from the centre, 1 up, 2 down.
    int dir = 0;
    // Pieces across.
    unsigned int num = 4u;
};

}  // namespace Korvel::Proc
