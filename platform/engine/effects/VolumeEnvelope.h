#pragma once

#include <engine/effects/EffectBase.h>
#include <engine/effects/IEffectAudio.h>
#include <engine/effects/SettingsEffectAudioVolumeEnvelope.h>

#include <vector>

namespace Korvel::FF {

// Multiplies every sample by the progress at its own time: sample i of a
// block at time t sits at t + i / rate. Integer samples are clipped to
// their range.
class VolumeEnvelope final : public EffectBase<Proc::IEffectAudio, Proc::SettingsEffectAudioVolumeEnvelope> {
public:
    void Process(boost::intrusive_ptr<Proc::IDataAudio>& block) override;

private:
    // The gain of each sample of the block being processed.
    std::vector<double> gains_;
};

}  // namespace Korvel::FF
