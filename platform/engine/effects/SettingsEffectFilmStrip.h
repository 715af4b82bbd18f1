#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Frames the picture as a strip of film: 1 perforations at the sides, 2 at top and
// bottom, 3 a slide frame.
class SettingsEffectFilmStrip : public SettingsOf<SettingsEffectFilmStrip> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectFilmStrip";

    enum Type : int { SIDES = 1, TOP_AND_BOTTOM = 2, SLIDE = 3 };

    void SetType(Type value) { type = value; }

    Type type = SIDES;
};

}  // namespace Korvel::Proc
