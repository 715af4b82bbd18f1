#pragma once

#include <engine/Color.h>
#include <engine/Settings.h>

namespace Korvel::Proc {

// Tints the picture by `color`, kept in the brightness of each pixel.
class SettingsEffectColorMixExchange : public SettingsOf<SettingsEffectColorMixExchange> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectColorMixExchange";

    Color color{0, 0, 0, 0};
};

}  // namespace Korvel::Proc
