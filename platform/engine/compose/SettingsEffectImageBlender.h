#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Composes pictures with straight alpha, source over target. Mapped on a
// smart map it draws every active layer over the ones below it, bottom to
// top; used directly (IEffectImageBlender::Blend) it draws one frame onto
// another. The source's top-left pixel lands at (x, y) of the target, and
// its alpha is scaled by `alpha` / 255.
class SettingsEffectImageBlender : public SettingsOf<SettingsEffectImageBlender> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectImageBlender";

    // Source over target, the source's alpha times alpha / 255; the one mode.
    static constexpr int ALPHA_MODE_OVER = 0;

    SettingsEffectImageBlender() = default;
    SettingsEffectImageBlender(int x, int y, int alpha, int alphaMode) : x(x), y(y), alpha(alpha), alphaMode(alphaMode) {}

    int x = 0;
    int y = 0;
    // 0 (the source leaves no mark) to 255.
    int alpha = 255;
    // Every value composes as ALPHA_MODE_OVER.
    int alphaMode = ALPHA_MODE_OVER;
};

}  // namespace Korvel::Proc
