#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// B appears in random pixels.
class SettingsTransitionPixels : public SettingsOf<SettingsTransitionPixels> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionPixels";

    // 0 single pixels, 1 small blocks.
    int type = 0;
};

}  // namespace Korvel::Proc
