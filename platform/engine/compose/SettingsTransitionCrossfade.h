#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A video transition from the outgoing picture A to the incoming B: each
// channel, alpha too, is A * (1 - p) + B * p at the progress p.
class SettingsTransitionCrossfade : public SettingsOf<SettingsTransitionCrossfade> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionCrossfade";
};

}  // namespace Korvel::Proc
