#pragma once

#include <engine/compose/AudioOutput.h>
#include <engine/compose/IEffectLayers.h>
#include <engine/compose/SettingsEffectAudioCrossfade.h>
#include <engine/effects/EffectBase.h>

namespace Korvel::FF {

// The audio crossfade between the two topmost layers, the lower outgoing
// (A), the upper incoming (B). The progress runs linearly across a block
// from its value at the block's start to that at its end. Fewer than two
// layers pass through; as a plain effect it leaves blocks as they are.
class AudioCrossfade final : public EffectBase<Proc::IEffectAudioLayers, Proc::SettingsEffectAudioCrossfade> {
public:
    void Process(boost::intrusive_ptr<Proc::IDataAudio>&) override {}
    boost::intrusive_ptr<Proc::IDataAudio> ProcessLayers(const std::vector<boost::intrusive_ptr<Proc::IDataAudio>>& layers,
                                                         long long time, long long duration) override;

private:
    AudioOutput output_;
};

}  // namespace Korvel::FF
