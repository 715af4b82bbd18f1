#pragma once

#include <engine/FrameInfo.h>
#include <engine/Settings.h>

namespace Korvel::Proc {

// Fills the sides of an upright picture in a wide frame; `frameInfo` is the
// frame the picture is shown in.
class SettingsEffectFixVertVideo : public SettingsOf<SettingsEffectFixVertVideo> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectFixVertVideo";

    Conf::FrameInfo frameInfo;
};

}  // namespace Korvel::Proc
