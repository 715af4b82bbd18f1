#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Reflects one half of the picture onto the other, across the vertical middle line
// (`vertical`) and the horizontal one (`horizontal`): 0 leaves the picture, 1 reflects
// the left (top) half onto the right (bottom), 2 the right (bottom) half onto the
// left (top).
class SettingsEffectMirror : public SettingsOf<SettingsEffectMirror> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectMirror";

    int vertical = 0;
    int horizontal = 2;
};

}  // namespace Korvel::Proc
