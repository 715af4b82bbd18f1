#include "logic/Media/SourceController/VideoSourceController.h"

#include <logic/Composition/EmptyStream.h>
#include <logic/Effect/SettingsRequester.h>
#include <logic/Media/SourceController/ChainSteps.h>

#include <interface/Effect/EffectHelper.h>
#include <interface/Envelope/Functions.h>
#include <interface/Media/Video.h>
#include <interface/StaticPreview/ImageObject.h>
#include <media/DecodedStreams.h>
#include <media/FrameToImage.h>

#include <basekit/Exception.h>
#include <engine/SettingsFilterFrameRate.h>
#include <engine/core/Property.h>
#include <engine/effects/SettingsEffectTransform.h>
#include <engine/effects/SettingsEffectVideoAlphaEnvelope.h>
#include <engine/effects/SettingsFrameUploader.h>
#include <engine/effects/SettingsStreamOneFrame.h>
#include <engine/effects/StreamOneFrameVideo.h>
#include <engine/effects/TimeToProgress.h>
#include <engine/streams/FrameStretch.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/rational.hpp>

#include <glog/logging.h>

#include <typeinfo>

namespace Media {

namespace {

using Korvel::Conf::IFormatCodecVideo;
using Korvel::Proc::TimeToProgress;
namespace ImplNames = Korvel::Proc::ImplNames;

// Frames per second of the stream; 0 when its format does not say.
boost::rational<long long> frameRateOf(const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream) {
    const auto codec = stream->GetFormatCodec();
    const auto& format = codec->GetProperties();
    if (!format.ChildExists(IFormatCodecVideo::TAG_FPS))
        return 0;
    const Korvel::Core::Ratio fps = format[IFormatCodecVideo::TAG_FPS].GetRatio();
    return fps.den > 0 ? boost::rational<long long>(fps.num, fps.den) : 0;
}

TimeToProgress linearOver(long long duration) {
    return TimeToProgress(0, duration, &TimeToProgress::Linear);
}

}  // namespace

SourceController::VideoSourceController::VideoSourceController(ChainFactories factories)
    : PubSub::Agent("VideoSourceController"), factories(std::move(factories)) {
    subscribeAll(typeid(Media::Source<Media::Video>).name());
}

SourceController::VideoSourceController::~VideoSourceController() = default;

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> SourceController::VideoSourceController::buildStream(
    const Media::Source<Media::Video>* source, const Korvel::Proc::SettingsResizer& resizer, const Stream& stream,
    const Media::Video* output, long long length) {
    Stream built = buildPicture(*source, resizer, stream, output, length, true);
    built = applyFades(*source, built);
    return applyRepeat(*source, built, length, output);
}

StaticPreview::Object* SourceController::VideoSourceController::generatePreview(
    const Media::Source<Media::Video>* source, const Korvel::Proc::SettingsResizer& resizer, const Stream& stream) {
    const Stream built = buildPicture(*source, resizer, stream, nullptr, 0, false);
    // Without a frame there is no picture: no preview, rather than an empty
    // one that would take the place of the clip's thumbnail.
    const auto frame = built->Read();
    if (!frame)
        return nullptr;
    auto preview = std::make_unique<StaticPreview::ImageObject>();
    preview->image = frameToImage(frame, Qt::black);
    return preview.release();
}

SourceController::VideoSourceController::Stream SourceController::VideoSourceController::buildPicture(
    const Media::Source<Media::Video>& source, const Korvel::Proc::SettingsResizer& resizer, Stream stream,
    const Media::Video* output, long long length, bool timed) {
    if (!stream)
        KORVEL_THROW(Korvel::Exception(), "A video clip source was asked for a stream without its source stream");
    Effects other = source.effects;
    Effect::EffectHelper helper(*this);
    const Effects statics = helper.removeAllStaticEffects(other);
    const Effects pips = helper.removeAllPiPEffects(other);
    const bool envelopes = source.cropEnvelope || source.moveEnvelope;
    const bool needsPreparation = envelopes || !source.effects.empty();
    const bool needsUpload = envelopes || !other.empty() || !pips.empty();
    std::string name;

    stream = prepareStream(resizer, stream, needsPreparation);
    stream = applyEffects(statics, stream, resizer, name);
    stream = uploadStream(needsUpload, stream, name);
    if (timed)
        stream = applyTimings(source, stream, length, output);
    stream = applyTransform(source, stream, true, name);
    stream = applyEffects(other, stream, resizer, name);
    stream = applyResize(resizer, stream, name);
    stream = applyTransform(source, stream, false, name);
    return applyEffects(pips, stream, resizer, name);
}

SourceController::VideoSourceController::Stream SourceController::VideoSourceController::prepareStream(
    const Korvel::Proc::SettingsResizer& resizer, const Stream& stream, bool needsPreparation) const {
    Korvel::Proc::SettingsResizer preparation = resizer;
    preparation.implName = ImplNames::FFMPEG;
    if (Core::isStillImage(stream))
        preparation.scalingMethod = 9;
    if (needsPreparation && preparation.fitMode == 3) {
        preparation.resizeKind = 4;
        preparation.fitMode = 2;
    }
    return Chain::filter(factories, stream, preparation, ImplNames::DEFAULT);
}

SourceController::VideoSourceController::Stream SourceController::VideoSourceController::applyEffects(
    const Effects& group, Stream stream, const Korvel::Proc::SettingsResizer& resizer, std::string& name) const {
    if (group.empty())
        return stream;
    const long long duration = stream->GetDuration();
    boost::intrusive_ptr<Korvel::Proc::IFilterEffectHostVideo> host;
    for (const Effect::Object* effect : group) {
        const Effect::SettingsRequester requester(effect, resizer.frameInfo);
        const Korvel::Proc::Settings* answered = Chain::answeredSettings(requester, *effect);
        if (!answered)
            continue;
        const Korvel::Proc::Settings& settings = *answered;
        if (requester.implementation() == ImplNames::OGL || name.empty())
            name = requester.implementation();
        if (!host) {
            host = Chain::effectHost(factories, stream);
            stream = host;
        }
        const auto engineEffect = Chain::videoEffect(factories, settings.GetClassId(), name);
        engineEffect->SetTimeToProgress(linearOver(duration));
        engineEffect->SetSettings(settings);
        host->AddEffect(engineEffect);
    }
    return stream;
}

SourceController::VideoSourceController::Stream SourceController::VideoSourceController::uploadStream(
    bool needsUpload, Stream stream, std::string& name) const {
    if (!needsUpload)
        return stream;
    name = ImplNames::OGL;
    const auto host = Chain::effectHost(factories, stream);
    host->AddEffect(Chain::videoEffect(factories, Korvel::Proc::SettingsFrameUploader::CLASS_ID, ImplNames::OGL));
    return host;
}

SourceController::VideoSourceController::Stream SourceController::VideoSourceController::frameRate(
    const Stream& stream, const Media::Video* output) const {
    Korvel::Proc::SettingsFilterFrameRate settings(boost::rational<long long>(output->frameRateN, output->frameRateD));
    // The composition resamples the placed clip on its own grid.
    settings.keepsSourceEdges = true;
    return Chain::filter(factories, stream, settings, ImplNames::DEFAULT);
}

SourceController::VideoSourceController::Stream SourceController::VideoSourceController::applyTimings(
    const Media::Source<Media::Video>& source, Stream stream, long long length, const Media::Video* output) const {
    if (Core::isStillImage(stream))
        return frameRate(Korvel::Proc::FrameStretch::Create(stream, length), output);
    if (frameRateOf(stream) < boost::rational<long long>(output->frameRateN, output->frameRateD))
        stream = frameRate(stream, output);
    return Chain::applyTimings(factories, source, stream, length, !source.repeatFirstFrame);
}

SourceController::VideoSourceController::Stream SourceController::VideoSourceController::applyTransform(
    const Media::Source<Media::Video>& source, Stream stream, bool beforeFit, std::string& name) const {
    const Envelope::Transformation* envelope = beforeFit ? source.cropEnvelope : source.moveEnvelope;
    if (!envelope)
        return stream;
    name = ImplNames::OGL;
    const auto host = Chain::effectHost(factories, stream);
    const Korvel::Proc::SettingsEffectTransform settings(
        Korvel::Proc::SettingsEffectTransform::MODE_FUNCTION,
        Envelope::envelopeFunction(source.from * 1000, source.sourceDuration * 1000, (source.to - source.from) * 1000,
                                   envelope),
        Korvel::Proc::Matrix3x3(), 1.0, beforeFit);
    const auto effect =
        Chain::videoEffect(factories, Korvel::Proc::SettingsEffectTransform::CLASS_ID, ImplNames::DEFAULT);
    effect->SetSettings(settings);
    effect->SetTimeToProgress(linearOver(host->GetDuration()));
    host->AddEffect(effect);
    return host;
}

SourceController::VideoSourceController::Stream SourceController::VideoSourceController::applyResize(
    const Korvel::Proc::SettingsResizer& resizer, Stream stream, std::string& name) const {
    const auto host = Chain::effectHost(factories, stream);
    const long long duration = host->GetDuration();
    if (name.empty())
        name = ImplNames::FFMPEG;
    const auto effect = Chain::videoEffect(factories, resizer.GetClassId(), name);
    effect->SetTimeToProgress(linearOver(duration));
    effect->SetSettings(resizer);
    host->AddEffect(effect);
    return host;
}

SourceController::VideoSourceController::Stream SourceController::VideoSourceController::applyFades(
    const Media::Source<Media::Video>& source, Stream stream) const {
    if (source.fadeIn == 0 && source.fadeOut == 0)
        return stream;
    const auto host = Chain::effectHost(factories, stream);
    const long long duration = host->GetDuration();
    const auto effect = Chain::videoEffect(factories, Korvel::Proc::SettingsEffectVideoAlphaEnvelope::CLASS_ID,
                                           ImplNames::DEFAULT);
    const Envelope::GainFunction fade = Envelope::fadeFunction(source.fadeIn * 1000, source.fadeOut * 1000);
    effect->SetTimeToProgress(
        TimeToProgress(0, duration, [fade](long long t, long long start, long long end) { return fade(t, start, end); }));
    host->AddEffect(effect);
    return host;
}

SourceController::VideoSourceController::Stream SourceController::VideoSourceController::applyRepeat(
    const Media::Source<Media::Video>& source, Stream stream, long long length, const Media::Video* output) const {
    if (!source.repeatFirstFrame)
        return stream;
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame;
    try {
        stream->RequestSeek(0, nullptr);
        stream->DoSeek();
        frame = stream->Read();
    } catch (const std::exception& e) {
        LOG(ERROR) << "Exception has been caught while gathering first frame. Details: "
                   << boost::diagnostic_information(e);
        frame.reset();
    }
    Stream held;
    if (frame) {
        const auto one = Korvel::Proc::StreamOneFrameVideo::Create(frame);
        one->SetSettings(Korvel::Proc::SettingsStreamOneFrame(1));
        held = frameRate(Korvel::Proc::FrameStretch::Create(one, length), output);
    } else {
        held = EmptyStream::create(output, length);
    }
    stream->ReleaseInternalData();
    return held;
}

}  // namespace Media
