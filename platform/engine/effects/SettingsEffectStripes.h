#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Horizontal scan lines: `count` dark lines over the frame's height, darkened by `deep`
// (0 none to 1 black).
class SettingsEffectStripes : public SettingsOf<SettingsEffectStripes> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectStripes";

    void SetCount(int value) { count = value; }
    void SetDeep(double value) { deep = value; }

    int count = 128;
    double deep = 0.999;
};

}  // namespace Korvel::Proc
