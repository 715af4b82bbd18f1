#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A falls apart into grains that uncover B.
class SettingsTransitionDisintegrate : public SettingsOf<SettingsTransitionDisintegrate> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionDisintegrate";

    void SetNum(unsigned int value) { num = value; }

    // Grain size, in pixels of a 1080-line frame.
    unsigned int num = 2u;
};

}  // namespace Korvel::Proc
