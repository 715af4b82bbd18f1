#pragma once

#include <engine/Settings.h>

#include <cstdint>

namespace Korvel::Proc {

// The artefacts of old film: a shaking picture, dark corners, grain, scratches and a
// rolling bar; the three amounts run 0 (none) to 100.
class SettingsEffectRetroArtefacts : public SettingsOf<SettingsEffectRetroArtefacts> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectRetroArtefacts";

    bool shake = false;
    bool vignetting = false;
    std::int32_t grain = 0;
    std::int32_t scratches = 0;
    std::int32_t rollerTrack = 0;
};

}  // namespace Korvel::Proc
