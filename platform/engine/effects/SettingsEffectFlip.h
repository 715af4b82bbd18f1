#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Mirrors frames: left to right (horizontal), top to bottom (vertical), or both.
class SettingsEffectFlip : public SettingsOf<SettingsEffectFlip> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectFlip";

    SettingsEffectFlip() = default;
    SettingsEffectFlip(bool horizontal, bool vertical) : horizontal(horizontal), vertical(vertical) {}

    bool horizontal = false;
    bool vertical = false;
};

}  // namespace Korvel::Proc
