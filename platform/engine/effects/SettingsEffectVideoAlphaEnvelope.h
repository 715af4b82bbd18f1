#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Multiplies the alpha of each frame by the effect's progress (clamped to
// 0..1): the progress mapping is the fade.
class SettingsEffectVideoAlphaEnvelope : public SettingsOf<SettingsEffectVideoAlphaEnvelope> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectVideoAlphaEnvelope";
};

}  // namespace Korvel::Proc
