#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A stream of one frame (StreamOneFrameVideo).
class SettingsStreamOneFrame : public SettingsOf<SettingsStreamOneFrame> {
public:
    static constexpr const char* CLASS_ID = "SettingsStreamOneFrame";

    explicit SettingsStreamOneFrame(int frameCount = 1) : frameCount(frameCount) {}

    // How often the frame is read, one copy after the other in time, before
    // the stream ends; below 1 counts as 1.
    int frameCount;
};

}  // namespace Korvel::Proc
