#include "util/Export/Transcoder.h"

#include "util/Export/Preset.h"
#include "util/Export/PresetProvider.h"

#include <logic/Composition/BrandingController.h>
#include <util/Scheduler.h>

#include <interface/Composition/Object.h>

#include <engine/DataOutputFF.h>
#include <engine/ICodecFactory.h>
#include <engine/IMuxerFactory.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamProcessor.h>
#include <engine/IStreamVideo.h>
#include <engine/StreamProcessor.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/SettingsResizer.h>
#include <engine/formats/FormatDescription.h>

#include <QtCore/QMetaObject>

#include <glog/logging.h>

#include <vector>

namespace Export {

namespace {

using Korvel::Conf::IFormatCodec;
using Korvel::Proc::SettingsResizer;

// A constant bit rate the caller fills in becomes the given one.
void settleBitrate(Korvel::Core::Property& codec, long long bitrate) {
    if (!codec.ChildExists(IFormatCodec::TAG_BITRATE_MODE) ||
        codec[IFormatCodec::TAG_BITRATE_MODE].GetString() != IFormatCodec::TAG_BITRATE_MODE_CBR_AUTO)
        return;
    codec[IFormatCodec::TAG_BITRATE_MODE].SetString(IFormatCodec::TAG_BITRATE_MODE_CBR);
    codec[IFormatCodec::TAG_BITRATE].SetInt64(bitrate);
}

Media::Video::ResizeMode resizeModeOf(int fitMode) {
    switch (fitMode) {
    case SettingsResizer::FIT_STRETCH:
        return Media::Video::Stretch;
    case SettingsResizer::FIT_CROP:
        return Media::Video::Crop;
    default:
        return Media::Video::Letterbox;
    }
}

}  // namespace

Transcoder::Transcoder(QObject* parent) : PubSub::Agent("Transcoder"), QObject(parent) {}

Transcoder::~Transcoder() {
    detach();
    if (composition_ && compositionIsObserved(composition_)) {
        const bool hasVideo = composition_->videos.count(&video_) != 0;
        const bool hasAudio = composition_->audios.count(&audio_) != 0;
        if (hasVideo || hasAudio) {
            auto chain = CompositionView::change(composition_);
            chain->videos.erase(&video_);
            chain->audios.erase(&audio_);
        }
        compositionForget(composition_);
    }
    if (VideoView::streamIsObserved(&videoStream_))
        VideoView::doRemove(&videoStream_);
    if (AudioView::streamIsObserved(&audioStream_))
        AudioView::doRemove(&audioStream_);
    scheduler_.reset();
}

bool Transcoder::initialize(Data data, QString& message) {
    if (!data.composition) {
        message = tr("No composition provided");
        return false;
    }
    if (!data.composition->video) {
        message = tr("No video provided");
        return false;
    }
    if (!data.composition->audio) {
        message = tr("No audio provided");
        return false;
    }
    if (!data.presetProvider || data.presetProvider->presetId().empty() || !data.presetProvider->preset()) {
        message = tr("No export preset provided");
        return false;
    }
    if (!data.presetProvider->videoExists(data.composition->video) &&
        !data.presetProvider->audioExists(data.composition->audio)) {
        message = tr("The export preset makes neither video nor audio");
        return false;
    }
    output_ = Korvel::ioPath(data.outputFile.toStdString());
    presets_ = data.presetProvider;
    composition_ = data.composition;
    scheduler_ = std::make_unique<Korvel::Util::Scheduler<Transcoder>>(this, &Transcoder::tryToStart, 0);
    compositionObserve(composition_);
    if (configureVideo()) {
        videoStream_.source = &video_;
        VideoView::doAdd(&videoStream_, false);
    }
    if (configureAudio()) {
        audioStream_.source = &audio_;
        AudioView::doAdd(&audioStream_, false);
    }
    return true;
}

bool Transcoder::configureVideo() {
    if (!presets_->videoExists(composition_->video))
        return false;
    const Media::Video& project = *composition_->video;
    video_.width = project.width;
    video_.height = project.height;
    video_.frameRateN = project.frameRateN;
    video_.frameRateD = project.frameRateD;
    video_.aspectX = project.aspectX;
    video_.aspectY = project.aspectY;
    video_.resizeMode = project.resizeMode;
    const SettingsResizer& resize = presets_->presetVideoStream().resize;
    if (resize.resizeKind != SettingsResizer::KIND_NONE) {
        const Korvel::Conf::FrameInfo frame = presets_->frameInfo(&video_);
        const bool ownFit = resize.resizeKind == SettingsResizer::KIND_FIT &&
                            resize.fitMode != SettingsResizer::FIT_INSIDE &&
                            resize.fitMode != SettingsResizer::FIT_SHRINK;
        video_.width = static_cast<int>(frame.width);
        video_.height = static_cast<int>(frame.height);
        video_.aspectX = static_cast<int>(frame.aspectNum);
        video_.aspectY = static_cast<int>(frame.aspectDen);
        video_.resizeMode = resizeModeOf(ownFit ? resize.fitMode : SettingsResizer::FIT_LETTERBOX);
    }
    const Korvel::Core::Ratio rate = presets_->frameRate(&video_);
    video_.frameRateN = static_cast<int>(rate.num);
    video_.frameRateD = static_cast<int>(rate.den);
    video_.forExport = true;
    CompositionView::change(composition_)->videos.insert(&video_);
    return true;
}

bool Transcoder::configureAudio() {
    if (!presets_->audioExists(composition_->audio))
        return false;
    audio_.channelLayout = composition_->audio->channelLayout;
    audio_.sampleRate = composition_->audio->sampleRate;
    audio_.sampleFormat = composition_->audio->sampleFormat;
    const Korvel::Conf::SampleInfo info = presets_->sampleInfo(&audio_);
    audio_.channelLayout = info.layout;
    audio_.sampleFormat = info.format;
    audio_.sampleRate = info.sampleRate;
    CompositionView::change(composition_)->audios.insert(&audio_);
    return true;
}

bool Transcoder::videoNeeded() const {
    return VideoView::streamIsObserved(&videoStream_) && videoStream_.source;
}

bool Transcoder::audioNeeded() const {
    return AudioView::streamIsObserved(&audioStream_) && audioStream_.source;
}

void Transcoder::changed(const VideoStream* object, const VideoStream* before, const VideoStream* after) {
    VideoView::changed(object, before, after);
    if (scheduler_)
        scheduler_->schedule();
}

void Transcoder::changed(const AudioStream* object, const AudioStream* before, const AudioStream* after) {
    AudioView::changed(object, before, after);
    if (scheduler_)
        scheduler_->schedule();
}

void Transcoder::tryToStart() {
    if (stopping_)
        return;
    const bool video = videoNeeded();
    const bool audio = audioNeeded();
    if ((video && !videoStream_.isAvailable) || (audio && !audioStream_.isAvailable))
        return;
    if ((video && videoStream_.isUsing) || (audio && audioStream_.isUsing) || processor_)
        return;
    if (video)
        VideoView::change(&videoStream_)->isUsing = true;
    if (audio)
        AudioView::change(&audioStream_)->isUsing = true;
    start();
}

void Transcoder::start() {
    const Preset* preset = presets_->preset();
    try {
        auto& core = Korvel::Core::CoreManager::Instance();
        const BrandingController branding;
        const auto video = branding.addBranding(videoNeeded() ? videoStream_.impl : nullptr);
        const auto audio = branding.addBranding(audioNeeded() ? audioStream_.impl : nullptr);

        const auto muxer = core.GetMuxerFactory()->CreateMuxer(
            Korvel::Conf::FormatFileDescription::Create(preset->format, {}), Korvel::Core::DataOutputFF::Create(output_));

        std::vector<boost::intrusive_ptr<Korvel::Proc::IStream>> encoded;
        if (video) {
            Korvel::Core::Property codec = presets_->formatCodec(&video_)->GetProperties();
            settleBitrate(codec, presets_->bitrate(&video_).second);
            encoded.push_back(core.GetCodecFactory()->CreateVideoEncoder(
                video, Korvel::Conf::FormatCodecVideoDescription::Create(std::move(codec), {})));
        }
        if (audio) {
            Korvel::Core::Property codec = presets_->formatCodec(&audio_)->GetProperties();
            settleBitrate(codec, presets_->bitrate(&audio_).second);
            encoded.push_back(core.GetCodecFactory()->CreateAudioEncoder(
                audio, Korvel::Conf::FormatCodecAudioDescription::Create(std::move(codec), {})));
        }
        processor_ = Korvel::Proc::CreateStreamProcessor(encoded, muxer);
        processor_->SetEventsHandler(this);
        processor_->Start();
    } catch (const std::exception& error) {
        LOG(ERROR) << "The export to " << output_.string() << " could not start: " << error.what();
        detach();
        emit failed(Korvel::Proc::ProcessingError::MakeProcessingErrorFromException(std::current_exception()));
        emit stopped();
    }
}

void Transcoder::stop() {
    stopping_ = true;
    if (!processor_)
        return;
    processor_->Stop();
    processor_->WaitUntilStopped();
}

bool Transcoder::completed() const {
    // The processor tells 100 only once the muxer has put the file in place.
    return processor_ && !processor_->IsRunning() && processor_->GetProgress() == 100;
}

void Transcoder::detach() {
    if (!processor_)
        return;
    processor_->Stop();
    processor_->WaitUntilStopped();
    processor_->SetEventsHandler(nullptr);
}

template <class F>
void Transcoder::forward(F call) {
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void Transcoder::OnStart() {
    forward([this] { emit started(); });
}

void Transcoder::OnProgress(int percent, long long, long long, int, int remaining) {
    forward([this, percent, remaining] { emit progressChanged(percent, remaining); });
}

void Transcoder::OnStop() {
    forward([this] { emit stopped(); });
}

void Transcoder::OnException(std::exception_ptr error) {
    const auto processingError = Korvel::Proc::ProcessingError::MakeProcessingErrorFromException(error);
    LOG(ERROR) << "The export to " << output_.string() << " failed: " << processingError.GetErrorDescription();
    forward([this, processingError] {
        emit failed(processingError);
        emit stopped();
    });
}

void Transcoder::OnPause() {}

void Transcoder::OnResume() {}

}  // namespace Export
