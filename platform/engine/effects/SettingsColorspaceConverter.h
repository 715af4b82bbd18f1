#pragma once

#include <engine/Color.h>
#include <engine/PixFmt.h>
#include <engine/Settings.h>

namespace Korvel::Proc {

// Converts frames to another pixel format (a PixFmt code). With
// `flattenAlpha` set, frames with alpha going to a format without it are
// first drawn over `padColor` (straight alpha), so that what is transparent
// shows the pad colour rather than whatever colour its pixels hold.
class SettingsColorspaceConverter : public SettingsOf<SettingsColorspaceConverter> {
public:
    static constexpr const char* CLASS_ID = "SettingsColorspaceConverter";

    SettingsColorspaceConverter() = default;
    SettingsColorspaceConverter(int pixelFormat, bool flattenAlpha)
        : pixelFormat(pixelFormat), flattenAlpha(flattenAlpha) {}

    int pixelFormat = PF_ARGB32;
    bool flattenAlpha = false;
    Color padColor{0, 0, 0, 255};
};

}  // namespace Korvel::Proc
