#pragma once

#include <engine/IStreamVideo.h>
#include <engine/compose/IMappedEffect.h>
#include <engine/compose/IMappedStream.h>
#include <engine/compose/ISmartMap.h>
#include <engine/effects/IEffectVideo.h>

namespace Korvel::Proc {

// A video smart map. Its frames span from one event to the next: the end of
// an active layer's frame, the start or end of a layer or an effect, or the
// map's end. Frame size and format are those of the bottom layer; where no
// layer is active the frames are fully transparent BGRA of that size.
class ISmartMapVideo : public ISmartMap<IStreamVideo, IMappedStreamVideo, IEffectVideo> {
protected:
    ~ISmartMapVideo() override = default;
};

}  // namespace Korvel::Proc
