#pragma once

#include <engine/IDataAudio.h>
#include <engine/IDataVideo.h>
#include <engine/effects/IEffectAudio.h>
#include <engine/effects/IEffectVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace Korvel::Proc {

// An effect E that makes one output D from all the layers a smart map shows
// at a time, such as a transition or a mixer. The map hands it the active
// layers bottom to top (at least one); audio blocks come aligned: same time,
// same sample count, in the map's sample format. `time` and `duration` are
// the effect's own time of the output (the map's rescaled). The layers must
// not be changed; one of them may be returned as it is.
template <class E, class D>
class IEffectLayers : public E {
public:
    virtual boost::intrusive_ptr<D> ProcessLayers(const std::vector<boost::intrusive_ptr<D>>& layers, long long time,
                                                  long long duration) = 0;

protected:
    ~IEffectLayers() override = default;
};

using IEffectVideoLayers = IEffectLayers<IEffectVideo, IDataVideo>;
using IEffectAudioLayers = IEffectLayers<IEffectAudio, IDataAudio>;

}  // namespace Korvel::Proc
