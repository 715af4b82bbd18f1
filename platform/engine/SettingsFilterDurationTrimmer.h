#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Ends a video or audio stream at a duration.
class SettingsFilterDurationTrimmer : public SettingsOf<SettingsFilterDurationTrimmer> {
public:
    static constexpr const char* CLASS_ID = "SettingsFilterDurationTrimmer";

    // Microseconds.
    explicit SettingsFilterDurationTrimmer(long long duration) : duration(duration) {}

    long long duration;
};

}  // namespace Korvel::Proc
