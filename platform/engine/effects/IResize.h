#pragma once

#include <engine/effects/IEffectVideo.h>
#include <engine/effects/SettingsResizer.h>

namespace Korvel::Proc {

// The resize effect: resizes each frame as its SettingsResizer say.
class IResize : public IEffectVideo {
public:
    // The effect factory makes the resize effect for this class id, which is
    // also that of its settings.
    static constexpr const char* CLASS_ID = SettingsResizer::CLASS_ID;

protected:
    ~IResize() override = default;
};

}  // namespace Korvel::Proc
