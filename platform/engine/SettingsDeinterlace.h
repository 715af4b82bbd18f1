#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Deinterlacing of a video stream.
class SettingsDeinterlace : public SettingsOf<SettingsDeinterlace> {
public:
    static constexpr const char* CLASS_ID = "SettingsDeinterlace";

    SettingsDeinterlace(int mode, int deint) : mode(mode), deint(deint) {}

    // 0: one frame out per frame in; 1: one frame out per field.
    int mode;
    // 0: every frame; 1: only frames marked interlaced.
    int deint;
};

}  // namespace Korvel::Proc
