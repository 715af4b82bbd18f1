#include "logic/Media/SourceController/AudioSourceController.h"

#include <logic/Effect/SettingsRequester.h>
#include <logic/Media/SourceController/ChainSteps.h>

#include <interface/Effect/Object.h>
#include <interface/Envelope/Functions.h>
#include <interface/Media/Audio.h>
#include <interface/StaticPreview/WaveformObject.h>
#include <interface/Types/Blob.h>

#include <basekit/Exception.h>
#include <engine/IDataAudio.h>
#include <engine/SettingsFilterAudioVolume.h>
#include <engine/core/Property.h>
#include <engine/effects/SettingsEffectAudioVolumeEnvelope.h>
#include <engine/effects/TimeToProgress.h>

#include <boost/exception/diagnostic_information.hpp>

#include <glog/logging.h>

#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace Media {

namespace {

using Korvel::Proc::ImplNames::DEFAULT;

// Effects that run inside an effect-host filter, and those that are
// filters of their own.
constexpr int kHostedEffect = 0;
constexpr int kFilterEffect = 1;

}  // namespace

SourceController::AudioSourceController::AudioSourceController(ChainFactories factories)
    : PubSub::Agent("AudioSourceController"), factories(std::move(factories)) {
    subscribeAll(typeid(Media::Source<Media::Audio>).name());
}

SourceController::AudioSourceController::~AudioSourceController() = default;

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> SourceController::AudioSourceController::buildStream(
    const Media::Source<Media::Audio>* source, const Korvel::Conf::SampleInfo&, const Stream& stream,
    const Media::Audio*, long long length) {
    if (!stream)
        KORVEL_THROW(Korvel::Exception(), "An audio clip source was asked for a stream without its source stream");
    Stream built = stream;
    if (source->volume != 100 || source->volumeNormalize) {
        Korvel::Proc::SettingsFilterAudioVolume volume;
        volume.volume = source->volume / 100.0;
        volume.normalize = source->volumeNormalize;
        built = Chain::filter(factories, built, volume, DEFAULT);
    }
    const long long sourceDuration = stream->GetDuration();
    built = Chain::applyTimings(factories, *source, built, length, true);
    built = applyEffects(source->effects, built);
    return applyEnvelope(*source, built, sourceDuration);
}

SourceController::AudioSourceController::Stream SourceController::AudioSourceController::applyEffects(
    const std::deque<const Effect::Object*>& effects, Stream stream) const {
    boost::intrusive_ptr<Korvel::Proc::IFilterEffectHostAudio> host;
    for (const Effect::Object* effect : effects) {
        const Effect::SettingsRequester requester(effect, Korvel::Conf::FrameInfo{0, 0, 1, 1});
        const Korvel::Proc::Settings* answered = Chain::answeredSettings(requester, *effect);
        if (!answered)
            continue;
        const Korvel::Proc::Settings& settings = *answered;
        switch (effect->impl()) {
        case kHostedEffect: {
            if (!host) {
                host = Chain::effectHost(factories, stream);
                stream = host;
            }
            const auto engineEffect = Chain::audioEffect(factories, settings.GetClassId(), DEFAULT);
            engineEffect->SetSettings(settings);
            host->AddEffect(engineEffect);
            break;
        }
        case kFilterEffect:
            stream = Chain::filter(factories, stream, settings, DEFAULT);
            host.reset();
            break;
        default:
            break;
        }
    }
    return stream;
}

SourceController::AudioSourceController::Stream SourceController::AudioSourceController::applyEnvelope(
    const Media::Source<Media::Audio>& source, Stream stream, long long sourceDuration) const {
    if (source.fadeIn == 0 && source.fadeOut == 0 && !source.volumeEnvelope)
        return stream;
    const auto host = Chain::effectHost(factories, stream);
    const long long duration = host->GetDuration();
    const auto effect =
        Chain::audioEffect(factories, Korvel::Proc::SettingsEffectAudioVolumeEnvelope::CLASS_ID, DEFAULT);
    Envelope::GainFunction gain = Envelope::fadeFunction(source.fadeIn * 1000, source.fadeOut * 1000);
    if (source.volumeEnvelope) {
        gain = Envelope::combine(gain, Envelope::envelopeFunction(source.from * 1000, sourceDuration,
                                                                  (source.to - source.from) * 1000,
                                                                  source.volumeEnvelope));
    }
    effect->SetTimeToProgress(Korvel::Proc::TimeToProgress(
        0, duration, [gain](long long t, long long start, long long end) { return gain(t, start, end); }));
    host->AddEffect(effect);
    return host;
}

StaticPreview::Object* SourceController::AudioSourceController::generatePreview(const Media::Source<Media::Audio>*,
                                                                               const Korvel::Conf::SampleInfo&,
                                                                               const Stream& stream) {
    if (!stream)
        KORVEL_THROW(Korvel::Exception(), "An audio clip source was asked for a waveform without its preview stream");
    auto* blob = new Types::Blob;
    auto preview = std::make_unique<StaticPreview::WaveformObject>();
    preview->waveform = blob;
    try {
        const long long duration = stream->GetDuration();
        const long long rate =
            stream->GetFormatCodec()->GetProperties()[Korvel::Conf::IFormatCodecAudio::TAG_SAMPLE_RATE].GetInt64();
        const long long size = rate * duration / 1000000;
        blob->fill('\0', static_cast<int>(std::max(0LL, size)));
        stream->RequestSeek(0, nullptr);
        stream->DoSeek();
        long long filled = 0;
        while (filled < size) {
            const auto frame = stream->Read();
            if (!frame)
                break;
            const long long count = std::min<long long>(frame->GetSampleCount(), size - filled);
            if (count > 0)
                std::memcpy(blob->data() + filled, frame->GetData(0), static_cast<size_t>(count));
            filled += frame->GetSampleCount();
        }
    } catch (const std::exception& e) {
        LOG(ERROR) << "Exception has been caught while generating waveform. Details: "
                   << boost::diagnostic_information(e);
    }
    return preview.release();
}

}  // namespace Media
