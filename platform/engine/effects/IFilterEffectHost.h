#pragma once

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/effects/IEffectAudio.h>
#include <engine/effects/IEffectVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {

// A filter that runs effects over the frames of a stream I, in the order
// they were added, each at the progress of the frame's time. The filter
// factory makes it for SettingsEffectHost; reach this interface with
// boost::dynamic_pointer_cast. Seeks pass to the source.
template <class I, class E>
class IFilterEffectHost : public I {
public:
    // Effects may be added before the first read or between reads.
    virtual void AddEffect(const boost::intrusive_ptr<E>& effect) = 0;

protected:
    ~IFilterEffectHost() override = default;
};

using IFilterEffectHostVideo = IFilterEffectHost<IStreamVideo, IEffectVideo>;
using IFilterEffectHostAudio = IFilterEffectHost<IStreamAudio, IEffectAudio>;

}  // namespace Korvel::Proc
