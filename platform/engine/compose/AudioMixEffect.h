#pragma once

#include <engine/audio/AudioRef.h>
#include <engine/compose/AudioOutput.h>
#include <engine/compose/IEffectLayers.h>
#include <engine/compose/SettingsEffectAudioMixer.h>
#include <engine/effects/EffectBase.h>

#include <vector>

namespace Korvel::FF {

// The mixer of an audio map: sums every active layer at full level, limited
// to the sample format's range (floating point to -1 ... 1). One layer
// passes through; as a plain effect it leaves blocks as they are.
class AudioMixEffect final : public EffectBase<Proc::IEffectAudioLayers, Proc::SettingsEffectAudioMixer> {
public:
    void Process(boost::intrusive_ptr<Proc::IDataAudio>&) override {}
    boost::intrusive_ptr<Proc::IDataAudio> ProcessLayers(const std::vector<boost::intrusive_ptr<Proc::IDataAudio>>& layers,
                                                         long long time, long long duration) override;

private:
    AudioOutput output_;
    // Reused from block to block.
    std::vector<Proc::Audio2Mix> inputs_;
};

}  // namespace Korvel::FF
