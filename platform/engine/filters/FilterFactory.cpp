#include "engine/filters/FilterFactory.h"

#include "engine/SettingsAudioGenerator.h"
#include "engine/SettingsAudioPiece.h"
#include "engine/SettingsDeinterlace.h"
#include "engine/SettingsFilterAudioFormat.h"
#include "engine/filters/AudioFormat.h"
#include "engine/filters/AudioMixer.h"
#include "engine/filters/AudioPiece.h"
#include "engine/filters/StreamEmptyAudio.h"
#include "engine/SettingsFilterDurationTrimmer.h"
#include "engine/filters/Deinterlace.h"
#include "engine/filters/DurationTrimmer.h"
#include "engine/filters/Join.h"
#include "engine/filters/OverlayFilter.h"
#include "engine/filters/CutController.h"
#include "engine/filters/SettingsCast.h"
#include "engine/filters/TimingFilters.h"

#include "engine/compose/SmartMapAudio.h"
#include "engine/compose/SmartMapVideo.h"
#include "engine/effects/EffectHost.h"
#include "engine/effects/FrameUploader.h"
#include "engine/effects/ResizeFilter.h"
#include "engine/effects/SettingsEffectHost.h"
#include "engine/effects/SettingsFrameUploader.h"

#include <glog/logging.h>

namespace Korvel::FF {

namespace {

template <class I>
boost::intrusive_ptr<I> trimmer(const boost::intrusive_ptr<I>& input, const Proc::Settings& settings) {
    if (const auto* trim = settingsOf<Proc::SettingsFilterDurationTrimmer>(settings))
        return new DurationTrimmerOf<I>(input, trim->duration);
    LOG(WARNING) << "No filter of class " << settings.GetClassId();
    return nullptr;
}

}  // namespace

boost::intrusive_ptr<Proc::IStreamVideo> FilterFactory::CreateFilter(
    const boost::intrusive_ptr<Proc::IStreamVideo>& input, const Proc::Settings& settings,
    const std::string& implName) {
    if (!input)
        return nullptr;
    if (const auto* deinterlace = settingsOf<Proc::SettingsDeinterlace>(settings))
        return new Deinterlace(input, *deinterlace);
    if (settingsOf<Proc::SettingsEffectHost>(settings))
        return new EffectHostVideo(input);
    if (const auto* resize = settingsOf<Proc::SettingsResizer>(settings))
        return new ResizeFilter(input, *resize);
    if (settingsOf<Proc::SettingsFrameUploader>(settings)) {
        boost::intrusive_ptr<EffectHostVideo> uploader(new EffectHostVideo(input));
        uploader->AddEffect(new FrameUploader());
        return uploader;
    }
    if (auto timing = CreateTimingFilter(input, settings))
        return timing;
    return trimmer(input, settings);
}

boost::intrusive_ptr<Proc::IStreamAudio> FilterFactory::CreateFilter(
    const boost::intrusive_ptr<Proc::IStreamAudio>& input, const Proc::Settings& settings,
    const std::string& implName) {
    if (!input)
        return nullptr;
    if (const auto* piece = settingsOf<Proc::SettingsAudioPiece>(settings))
        return new AudioPiece(input, piece->pieceDuration);
    if (const auto* format = settingsOf<Proc::SettingsFilterAudioFormat>(settings))
        return new AudioFormat(input, format->output);
    if (settingsOf<Proc::SettingsEffectHost>(settings))
        return new EffectHostAudio(input);
    if (auto timing = CreateTimingFilter(input, settings))
        return timing;
    return trimmer(input, settings);
}

boost::intrusive_ptr<Proc::IFilterCutControllerVideo> FilterFactory::CreateCutControllerVideo(
    const Proc::SettingsFilterCutController& settings, const std::string&) {
    return new CutController<Proc::IStreamVideo>(settings);
}

boost::intrusive_ptr<Proc::IFilterCutControllerAudio> FilterFactory::CreateCutControllerAudio(
    const Proc::SettingsFilterCutController& settings, const std::string&) {
    return new CutController<Proc::IStreamAudio>(settings);
}

boost::intrusive_ptr<Proc::IFilterAudioMixer> FilterFactory::CreateAudioMixer(const std::string&) {
    return new AudioMixer();
}

boost::intrusive_ptr<Proc::IStreamAudio> FilterFactory::CreateAudioGenerator(
    const Proc::SettingsAudioGenerator& settings, const std::string&) {
    Conf::SampleInfo info;
    info.Init(settings.sampleFormat, settings.sampleRate, settings.channelLayout);
    return Proc::StreamEmptyAudio::Create(info, settings.duration, settings.blockLength, settings.startTime);
}

boost::intrusive_ptr<Proc::IFilterJoinVideo> FilterFactory::CreateJoinVideo(const std::string&) {
    return new Join<Proc::IStreamVideo>();
}

boost::intrusive_ptr<Proc::IFilterJoinAudio> FilterFactory::CreateJoinAudio(const std::string&) {
    return new Join<Proc::IStreamAudio>();
}

boost::intrusive_ptr<Proc::ISmartMapVideo> FilterFactory::CreateSmartMapVideo(const std::string&) {
    return new SmartMapVideo();
}

boost::intrusive_ptr<Proc::ISmartMapAudio> FilterFactory::CreateSmartMapAudio(const std::string&) {
    return new SmartMapAudio();
}

boost::intrusive_ptr<Proc::IFilterOverlay> FilterFactory::CreateOverlayFilter(
    const boost::intrusive_ptr<Proc::IStreamVideo>& input, const std::string&) {
    if (!input)
        return nullptr;
    return new OverlayFilter(input);
}

}  // namespace Korvel::FF
