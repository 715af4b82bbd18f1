#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Makes a video or audio stream last a duration: it ends there when the
// source is longer; a shorter source is followed by silence (audio) or by
// its last frame held to the duration (video).
class SettingsFilterDurationTrimmer : public SettingsOf<SettingsFilterDurationTrimmer> {
public:
    static constexpr const char* CLASS_ID = "SettingsFilterDurationTrimmer";

    SettingsFilterDurationTrimmer() = default;
    // Microseconds.
    explicit SettingsFilterDurationTrimmer(long long duration) : duration(duration) {}

    void SetDuration(long long value) { duration = value; }

    long long duration = 0;
};

}  // namespace Korvel::Proc
