#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A blurs, crossfades and B sharpens.
class SettingsTransitionBlur : public SettingsOf<SettingsTransitionBlur> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionBlur";

    // 0 blur in (B comes sharp out of a blur), 1 blur out (A blurs away), 2 both.
    int type = 2;
};

}  // namespace Korvel::Proc
