#pragma once

#include <logic/Media/SourceController/ChainFactories.h>

#include <interface/Media/Source.h>

#include <engine/effects/IFilterEffectHost.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Proc {
class Settings;
}

namespace Effect {
class Object;
class SettingsRequester;
}  // namespace Effect

// The steps that the video and the audio clip chains share. Each throws
// Korvel::Exception when the engine makes nothing.
namespace Media::Chain {

// A filter of the settings' class over the stream.
boost::intrusive_ptr<Korvel::Proc::IStreamVideo> filter(const ChainFactories& factories,
                                                         const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream,
                                                         const Korvel::Proc::Settings& settings,
                                                         const std::string& implName);
boost::intrusive_ptr<Korvel::Proc::IStreamAudio> filter(const ChainFactories& factories,
                                                         const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& stream,
                                                         const Korvel::Proc::Settings& settings,
                                                         const std::string& implName);

// A new effect-host filter over the stream.
boost::intrusive_ptr<Korvel::Proc::IFilterEffectHostVideo> effectHost(
    const ChainFactories& factories, const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream);
boost::intrusive_ptr<Korvel::Proc::IFilterEffectHostAudio> effectHost(
    const ChainFactories& factories, const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& stream);

boost::intrusive_ptr<Korvel::Proc::IEffectVideo> videoEffect(const ChainFactories& factories, const std::string& classId,
                                                            const std::string& implName);
boost::intrusive_ptr<Korvel::Proc::IEffectAudio> audioEffect(const ChainFactories& factories, const std::string& classId,
                                                            const std::string& implName);

// The settings that the catalogue answered for the effect; null, with a
// warning, when it answered none (an unknown kind, or an effect whose class
// is not the class of its id): the chain leaves such an effect out.
const Korvel::Proc::Settings* answeredSettings(const Effect::SettingsRequester& requester, const Effect::Object& effect);

// The used part of the source at the range's length `length` (µs): the cut
// of [from, to] (mirrored for a reversed clip, as the reversal comes after)
// when the stream is longer, the speed change when `retime` is set and the
// lengths differ, and the reversal.
template <class T, class I>
boost::intrusive_ptr<I> applyTimings(const ChainFactories& factories, const Media::Source<T>& source,
                                     boost::intrusive_ptr<I> stream, long long length, bool retime);

}  // namespace Media::Chain
