#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// An audio transition from the outgoing samples A to the incoming B: each
// sample is A * (1 - p) + B * p at the progress of its own time.
class SettingsEffectAudioCrossfade : public SettingsOf<SettingsEffectAudioCrossfade> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectAudioCrossfade";
};

}  // namespace Korvel::Proc
