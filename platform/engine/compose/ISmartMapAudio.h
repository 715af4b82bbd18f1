#pragma once

#include <engine/IStreamAudio.h>
#include <engine/SampleInfo.h>
#include <engine/compose/IMappedEffect.h>
#include <engine/compose/IMappedStream.h>
#include <engine/compose/ISmartMap.h>
#include <engine/effects/IEffectAudio.h>

namespace Korvel::Proc {

// An audio smart map. Every layer is converted to the map's sample
// description (SetSampleInfo; until it is set, the bottom layer's) and
// starts at sample round(position * rate / 1000000); blocks end at every
// layer's and effect's first and last sample, so counts are exact across
// boundaries. Where no layer is active the map gives silence.
class ISmartMapAudio : public ISmartMap<IStreamAudio, IMappedStreamAudio, IEffectAudio> {
public:
    // The description of the samples the map hands out; an edit like any
    // other (the next read places the layers anew).
    virtual void SetSampleInfo(const Conf::SampleInfo& info) = 0;

protected:
    ~ISmartMapAudio() override = default;
};

}  // namespace Korvel::Proc
