#pragma once

#include <engine/effects/EffectBase.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/SettingsEffectChromakey.h>
#include <engine/effects/VideoFrames.h>
#include <engine/frames/BgraConverter.h>

namespace Korvel::FF {

// Makes the pixels of the key colour transparent.
class ChromakeyEffect final : public EffectBase<Proc::IEffectVideo, Proc::SettingsEffectChromakey> {
public:
    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override;
    Conf::FrameInfo GetOutputFrameInfo(const Conf::FrameInfo& input) const override { return input; }

    // The opacity factor (0 to 1) that the key leaves on a pixel.
    static double KeptOpacity(const Proc::SettingsEffectChromakey& settings, std::uint8_t red, std::uint8_t green,
                              std::uint8_t blue);

private:
    BgraPool pool_;
    BgraConverter converter_;
};

}  // namespace Korvel::FF
