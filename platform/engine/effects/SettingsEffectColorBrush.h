#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Brush strokes at `angle` degrees, `size` pixels long, with `rough` (0 to 100) jitter;
// `pType` 0 coloured, 1 pencil (grey).
class SettingsEffectColorBrush : public SettingsOf<SettingsEffectColorBrush> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectColorBrush";

    int angle = 45;
    int size = 8;
    int rough = 50;
    int pType = 0;
};

}  // namespace Korvel::Proc
