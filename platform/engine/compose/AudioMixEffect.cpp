#include "engine/compose/AudioMixEffect.h"

#include "engine/IDataAudio.h"
#include "engine/audio/AudioAlgorithms.h"
#include "engine/filters/AudioBlocks.h"

namespace Korvel::FF {

boost::intrusive_ptr<Proc::IDataAudio> AudioMixEffect::ProcessLayers(
    const std::vector<boost::intrusive_ptr<Proc::IDataAudio>>& layers, long long, long long) {
    if (layers.size() < 2)
        return layers.empty() ? nullptr : layers.front();
    boost::intrusive_ptr<Proc::IDataAudio> out = output_.Get(*layers.front());
    for (int p = 0; p < out->GetPlaneCount(); ++p) {
        inputs_.resize(layers.size());
        for (std::size_t i = 0; i < layers.size(); ++i)
            inputs_[i].ref = PlaneRef(*layers[i], p);
        Proc::MixAudio(PlaneRef(*out, p), inputs_);
    }
    return out;
}

}  // namespace Korvel::FF
