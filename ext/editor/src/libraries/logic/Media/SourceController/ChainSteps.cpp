#include "logic/Media/SourceController/ChainSteps.h"

#include <logic/Effect/SettingsRequester.h>

#include <interface/Effect/Object.h>
#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>

#include <basekit/Exception.h>
#include <engine/IFilterFactory.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/SettingsFilterCutController.h>
#include <engine/SettingsFilterReverse.h>
#include <engine/SettingsFilterSpeedUp.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/SettingsEffectHost.h>

#include <boost/pointer_cast.hpp>
#include <glog/logging.h>

#include <climits>

namespace Media {

ChainFactories ChainFactories::engine() {
    const auto& core = Korvel::Core::CoreManager::Instance();
    return {core.GetFilterFactory(), core.GetEffectFactory()};
}

namespace Chain {

namespace {

using Korvel::Proc::IStreamAudio;
using Korvel::Proc::IStreamVideo;
using Korvel::Proc::ImplNames::DEFAULT;

template <class R>
boost::intrusive_ptr<R> made(boost::intrusive_ptr<R> object, const char* what, const std::string& classId) {
    if (!object)
        KORVEL_THROW(Korvel::Exception(), std::string("The engine made no ") + what + " of class " + classId);
    return object;
}

template <class I>
boost::intrusive_ptr<I> anyFilter(const ChainFactories& factories, const boost::intrusive_ptr<I>& stream,
                                  const Korvel::Proc::Settings& settings, const std::string& implName) {
    return made(factories.filters->CreateFilter(stream, settings, implName), "filter", settings.GetClassId());
}

template <class Host, class I>
boost::intrusive_ptr<Host> anyHost(const ChainFactories& factories, const boost::intrusive_ptr<I>& stream) {
    const Korvel::Proc::SettingsEffectHost settings;
    return made(boost::dynamic_pointer_cast<Host>(anyFilter(factories, stream, settings, DEFAULT)),
                "effect-host filter", settings.GetClassId());
}

boost::intrusive_ptr<IStreamVideo> connectCut(const ChainFactories& factories,
                                              const Korvel::Proc::SettingsFilterCutController& settings,
                                              const boost::intrusive_ptr<IStreamVideo>& stream) {
    const auto controller =
        made(factories.filters->CreateCutControllerVideo(settings, DEFAULT), "cut controller", settings.GetClassId());
    return made(controller->Connect(stream), "cut stream", settings.GetClassId());
}

boost::intrusive_ptr<IStreamAudio> connectCut(const ChainFactories& factories,
                                              const Korvel::Proc::SettingsFilterCutController& settings,
                                              const boost::intrusive_ptr<IStreamAudio>& stream) {
    const auto controller =
        made(factories.filters->CreateCutControllerAudio(settings, DEFAULT), "cut controller", settings.GetClassId());
    return made(controller->Connect(stream), "cut stream", settings.GetClassId());
}

}  // namespace

boost::intrusive_ptr<IStreamVideo> filter(const ChainFactories& factories, const boost::intrusive_ptr<IStreamVideo>& stream,
                                          const Korvel::Proc::Settings& settings, const std::string& implName) {
    return anyFilter(factories, stream, settings, implName);
}

boost::intrusive_ptr<IStreamAudio> filter(const ChainFactories& factories, const boost::intrusive_ptr<IStreamAudio>& stream,
                                          const Korvel::Proc::Settings& settings, const std::string& implName) {
    return anyFilter(factories, stream, settings, implName);
}

boost::intrusive_ptr<Korvel::Proc::IFilterEffectHostVideo> effectHost(const ChainFactories& factories,
                                                                      const boost::intrusive_ptr<IStreamVideo>& stream) {
    return anyHost<Korvel::Proc::IFilterEffectHostVideo>(factories, stream);
}

boost::intrusive_ptr<Korvel::Proc::IFilterEffectHostAudio> effectHost(const ChainFactories& factories,
                                                                      const boost::intrusive_ptr<IStreamAudio>& stream) {
    return anyHost<Korvel::Proc::IFilterEffectHostAudio>(factories, stream);
}

boost::intrusive_ptr<Korvel::Proc::IEffectVideo> videoEffect(const ChainFactories& factories, const std::string& classId,
                                                            const std::string& implName) {
    return made(factories.effects->CreateVideoEffect(classId, implName), "video effect", classId);
}

boost::intrusive_ptr<Korvel::Proc::IEffectAudio> audioEffect(const ChainFactories& factories, const std::string& classId,
                                                            const std::string& implName) {
    return made(factories.effects->CreateAudioEffect(classId, implName), "audio effect", classId);
}

const Korvel::Proc::Settings* answeredSettings(const Effect::SettingsRequester& requester, const Effect::Object& effect) {
    if (!requester.settings())
        LOG(WARNING) << "The effects catalogue gave no settings for effect \"" << effect.id
                     << "\"; the clip is played without it";
    return requester.settings();
}

template <class T, class I>
boost::intrusive_ptr<I> applyTimings(const ChainFactories& factories, const Media::Source<T>& source,
                                     boost::intrusive_ptr<I> stream, long long length, bool retime) {
    const long long used = source.to - source.from;
    const long long input = stream->GetDuration();
    if (input / 1000 > used) {
        long long start = source.from * 1000;
        long long end = source.to * 1000;
        if (source.reversed) {
            start = input - source.to * 1000;
            end = input - source.from * 1000;
        }
        stream = connectCut(factories, Korvel::Proc::SettingsFilterCutController(start, end, LLONG_MIN, false), stream);
    }
    if (retime && length / 1000 != used) {
        if (length <= 0)
            KORVEL_THROW(Korvel::Exception(), "A clip cannot be fitted into a range without length");
        Korvel::Proc::SettingsFilterSpeedUp speed(1.0);
        speed.SetSpeedUp(static_cast<double>(stream->GetDuration()) / static_cast<double>(length));
        stream = anyFilter(factories, stream, speed, DEFAULT);
    }
    if (source.reversed)
        stream = anyFilter(factories, stream, Korvel::Proc::SettingsFilterReverse(true, INT_MIN), DEFAULT);
    return stream;
}

template boost::intrusive_ptr<IStreamVideo> applyTimings(const ChainFactories&, const Media::Source<Media::Video>&,
                                                         boost::intrusive_ptr<IStreamVideo>, long long, bool);
template boost::intrusive_ptr<IStreamAudio> applyTimings(const ChainFactories&, const Media::Source<Media::Audio>&,
                                                         boost::intrusive_ptr<IStreamAudio>, long long, bool);

}  // namespace Chain
}  // namespace Media
