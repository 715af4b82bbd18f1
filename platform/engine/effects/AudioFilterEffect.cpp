#include "engine/effects/AudioFilterEffect.h"

#include "engine/ProcException.h"
#include "engine/effects/AudioDescriptions.h"
#include "engine/effects/SettingsAudioEcho.h"
#include "engine/effects/SettingsAudioEqualizer.h"
#include "engine/effects/SettingsAudioNoiseSuppress.h"
#include "engine/effects/SettingsAudioPitch.h"
#include "engine/effects/SettingsAudioRadio.h"
#include "engine/effects/SettingsAudioReverberation.h"
#include "engine/effects/SettingsAudioRobot.h"
#include "engine/frames/DataAudioFF.h"

namespace Korvel::FF {

template <class S>
void AudioFilterEffect<S>::Process(boost::intrusive_ptr<Proc::IDataAudio>& block) {
    if (!block || block->GetSampleCount() <= 0)
        return;
    const auto* data = dynamic_cast<const Proc::DataAudioFF*>(block.get());
    if (!data)
        KORVEL_THROW_PROC(Proc::FilterException(), Proc::TE_UNKNOWN, "Can not process samples of another engine");
    const AVFrame& input = data->GetAVFrame();
    const AudioFormat format{input.sample_rate, AudioGraph::LayoutName(input)};
    FramePtr output;
    graph_.Run(AudioDescription(this->settings_, format), input, block->GetTime(), output);
    const long long duration = block->GetDuration();
    auto result = Proc::DataAudioFF::Wrap(std::move(output), block->GetTime());
    result->SetDuration(duration);
    block = result;
}

template class AudioFilterEffect<Proc::SettingsAudioEqualizer>;
template class AudioFilterEffect<Proc::SettingsAudioRadio>;
template class AudioFilterEffect<Proc::SettingsAudioEcho>;
template class AudioFilterEffect<Proc::SettingsAudioReverberation>;
template class AudioFilterEffect<Proc::SettingsAudioPitch>;
template class AudioFilterEffect<Proc::SettingsAudioRobot>;
template class AudioFilterEffect<Proc::SettingsAudioNoiseSuppress>;

namespace {

template <class S, class... Rest>
boost::intrusive_ptr<Proc::IEffectAudio> createFor(const std::string& classId) {
    if (classId == S::CLASS_ID)
        return new AudioFilterEffect<S>();
    if constexpr (sizeof...(Rest) > 0)
        return createFor<Rest...>(classId);
    return nullptr;
}

}  // namespace

boost::intrusive_ptr<Proc::IEffectAudio> CreateAudioFilterEffect(const std::string& classId) {
    return createFor<Proc::SettingsAudioEqualizer, Proc::SettingsAudioRadio, Proc::SettingsAudioEcho,
                     Proc::SettingsAudioReverberation, Proc::SettingsAudioPitch, Proc::SettingsAudioRobot,
                     Proc::SettingsAudioNoiseSuppress>(classId);
}

}  // namespace Korvel::FF
