#pragma once

#include <engine/effects/AudioGraph.h>
#include <engine/effects/EffectBase.h>
#include <engine/effects/IEffectAudio.h>

#include <string>

namespace Korvel::FF {

// An audio effect that is a libavfilter chain: the chain that
// AudioDescription gives for settings S and the blocks' format.
template <class S>
class AudioFilterEffect final : public EffectBase<Proc::IEffectAudio, S> {
public:
    void Process(boost::intrusive_ptr<Proc::IDataAudio>& block) override;

private:
    AudioGraph graph_;
};

// A new audio effect on libavfilter (equalizer, radio, echo, reverberation,
// pitch, robot, noise suppression) for the class id of its settings; null
// for any other class id.
boost::intrusive_ptr<Proc::IEffectAudio> CreateAudioFilterEffect(const std::string& classId);

}  // namespace Korvel::FF
