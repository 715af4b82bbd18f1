#pragma once

#include <engine/effects/EffectBase.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/LastConversion.h>
#include <engine/effects/SettingsEffectVideoAlphaEnvelope.h>
#include <engine/effects/VideoFrames.h>
#include <engine/frames/BgraConverter.h>

namespace Korvel::FF {

// Fades frames: their alpha times the progress at their time. A still
// picture held over frames at full strength is converted to BGRA once.
class AlphaEnvelope final : public EffectBase<Proc::IEffectVideo, Proc::SettingsEffectVideoAlphaEnvelope> {
public:
    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override;
    Conf::FrameInfo GetOutputFrameInfo(const Conf::FrameInfo& input) const override { return input; }

private:
    BgraPool pool_;
    BgraConverter converter_;
    // Of frames at full strength.
    LastConversion last_;
};

}  // namespace Korvel::FF
