#include "logic/Stabilization/FileStabilizerImpl.h"

#include "logic/Stabilization/StabilizedName.h"

#include <interface/Stabilization/Object.h>
#include <interface/Task/Cancel.h>
#include <interface/Task/Reporter.h>

#include <basekit/ioPath.h>
#include <engine/DataOutputFF.h>
#include <engine/ICodecFactory.h>
#include <engine/IFilterCutController.h>
#include <engine/IFilterFactory.h>
#include <engine/IMediaSource.h>
#include <engine/IMuxer.h>
#include <engine/IMuxerFactory.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/OpenSource.h>
#include <engine/ProcException.h>
#include <engine/ProcessingError.h>
#include <engine/SettingsDeinterlace.h>
#include <engine/SettingsFilterCutController.h>
#include <engine/StreamProcessor.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IFilterEffectHost.h>
#include <engine/effects/SettingsEffectHost.h>
#include <engine/effects/SettingsEffectStabilizer.h>
#include <engine/effects/SettingsResizer.h>
#include <engine/formats/FormatDescription.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/pointer_cast.hpp>

#include <QtCore/QFile>

#include <glog/logging.h>

#include <climits>

namespace Stabilization {

const QString TEMP_EXTENSION = QStringLiteral("temp");

namespace {

using Korvel::Conf::IFormatCodec;
using Korvel::Proc::ImplNames::DEFAULT;

const Object defaults;

std::optional<Object> copyOf(const Object* parameters) {
    if (!parameters)
        return std::nullopt;
    Object copy = *parameters;
    copy.pathOriginal = nullptr;
    copy.pathStabilized = nullptr;
    return copy;
}

Korvel::ioPath ioPathOf(const QString& path) { return Korvel::ioPath(path.toUtf8().toStdString()); }

template <class I>
boost::intrusive_ptr<I> cut(Korvel::Proc::IFilterFactory& filters, const boost::intrusive_ptr<I>& stream,
                            const Korvel::Proc::SettingsFilterCutController& settings);

template <>
boost::intrusive_ptr<Korvel::Proc::IStreamVideo> cut(Korvel::Proc::IFilterFactory& filters,
                                                     const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream,
                                                     const Korvel::Proc::SettingsFilterCutController& settings) {
    return filters.CreateCutControllerVideo(settings, DEFAULT)->Connect(stream);
}

template <>
boost::intrusive_ptr<Korvel::Proc::IStreamAudio> cut(Korvel::Proc::IFilterFactory& filters,
                                                     const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& stream,
                                                     const Korvel::Proc::SettingsFilterCutController& settings) {
    return filters.CreateCutControllerAudio(settings, DEFAULT)->Connect(stream);
}

// A copy of `format` in the codec `codecId` with the options `params` and
// global headers as the muxer wants them.
template <class Description, class F>
boost::intrusive_ptr<const F> encodingFormat(const boost::intrusive_ptr<const F>& format, const char* codecId,
                                             const std::vector<std::pair<const char*, const char*>>& params,
                                             bool globalHeader) {
    Korvel::Core::Property tree = format->GetProperties();
    tree[IFormatCodec::TAG_CODEC_ID].SetString(codecId);
    for (const auto& [name, value] : params)
        tree[IFormatCodec::TAG_CODEC_PARAMS][name].SetString(value);
    tree[IFormatCodec::TAG_GLOBAL_HEADER].SetBool(globalHeader);
    return Description::Create(tree, {});
}

}  // namespace

FileStabilizerImpl::FileStabilizerImpl(const Types::String& path, int videoStreamIndex, int audioStreamIndex,
                                       Korvel::Core::CoreManager& manager, const Object* parameters,
                                       long long duration)
    : sourcePath_(path), videoStreamIndex_(videoStreamIndex), audioStreamIndex_(audioStreamIndex),
      manager_(manager), parameters_(copyOf(parameters)), duration_(duration) {}

FileStabilizerImpl::~FileStabilizerImpl() = default;

int FileStabilizerImpl::errorCode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return errorCode_;
}

const Types::String& FileStabilizerImpl::filePathOutput() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return files_.output();
}

int FileStabilizerImpl::result() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return result_;
}

void FileStabilizerImpl::setResult(int value) {
    std::lock_guard<std::mutex> lock(mutex_);
    result_ = value;
}

bool FileStabilizerImpl::cancelled() const { return result() == Cancelled; }

void FileStabilizerImpl::execute(Task::Object::Reporter* reporter) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        reporter_ = reporter;
        pass_ = 0;
    }
    try {
        for (int pass = 0; pass < 2; ++pass) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (result_ != None)
                    break;
                pass_ = pass;
            }
            const Streams streams =
                createSourceStreams(sourcePath_, videoStreamIndex_, audioStreamIndex_, true, pass == 0);
            scheduleReport();
            if (cancelled() || !streams.video)
                break;
            if (keepExistingOutput()) {
                setResult(Kept);
                continue;
            }
            scheduleReport();
            if (pass == 0)
                analyse(streams);
            else
                startStabilizing(streams);
        }
    } catch (const std::exception&) {
        fail(std::current_exception(), "Stabilization failed: ");
    }
    cleanup();
    std::lock_guard<std::mutex> lock(mutex_);
    reporter_ = nullptr;
}

void FileStabilizerImpl::fail(const std::exception_ptr& error, const char* what) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        LOG(ERROR) << what << boost::diagnostic_information(e);
    }
    const int code = Korvel::Proc::ProcessingError::MakeProcessingErrorFromException(error).GetErrorCode();
    std::lock_guard<std::mutex> lock(mutex_);
    files_.dropOutput();
    errorCode_ = code;
    result_ = Failed;
}

FileStabilizerImpl::Streams FileStabilizerImpl::createSourceStreams(const QString& path, int videoStreamIndex,
                                                                    int audioStreamIndex, bool applyFilters,
                                                                    bool analysisPass) {
    Korvel::Proc::ICodecFactory& codecs = *manager_.GetCodecFactory();
    Korvel::Proc::IFilterFactory& filters = *manager_.GetFilterFactory();
    Streams streams;
    streams.source = Korvel::ClientAPI::OpenSource(ioPathOf(path));
    scheduleReport();
    if (cancelled())
        return {};
    const Object& parameters = parameters_ ? *parameters_ : defaults;
    const Korvel::Proc::SettingsFilterCutController part(parameters.sourcePositionOriginal * 1000,
                                                         (parameters.sourcePositionOriginal + duration_) * 1000,
                                                         LLONG_MIN, false);
    for (int index = 0; index < streams.source->GetStreamCount(); ++index) {
        const auto raw = streams.source->GetStream(index);
        const Korvel::Proc::MediaType type = raw->GetMediaType();
        if (type != Korvel::Proc::MEDIA_VIDEO && type != Korvel::Proc::MEDIA_AUDIO)
            continue;
        bool named;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            named = files_.isNamed();
        }
        if (!named)
            determinePaths(*streams.source, *raw);
        if (type == Korvel::Proc::MEDIA_AUDIO &&
            (index == audioStreamIndex || audioStreamIndex == -1 || !applyFilters)) {
            boost::intrusive_ptr<Korvel::Proc::IStreamAudio> audio = codecs.CreateAudioDecoder(raw);
            if (applyFilters) {
                audio = cut(filters, audio, part);
                scheduleReport();
                if (cancelled())
                    return {};
            }
            streams.audio.push_back(audio);
        } else if (type == Korvel::Proc::MEDIA_VIDEO && !streams.video &&
                   (index == videoStreamIndex || videoStreamIndex == -1 || !applyFilters)) {
            boost::intrusive_ptr<Korvel::Proc::IStreamVideo> video = filters.CreateFilter(
                codecs.CreateVideoDecoder(raw), Korvel::Proc::SettingsDeinterlace(0, 1), DEFAULT);
            if (applyFilters) {
                video = applyResizer(cut(filters, video, part));
                scheduleReport();
                if (cancelled())
                    return {};
                video = applyStabilizer(video, analysisPass);
                scheduleReport();
                if (cancelled())
                    return {};
                video = applyResizer(video);
                scheduleReport();
                if (cancelled())
                    return {};
            }
            streams.video = video;
        }
    }
    if (applyFilters && !streams.video)
        KORVEL_THROW_PROC(Korvel::Proc::ProcException(), Korvel::Proc::TE_CODEC_NOT_SUPPORTED,
                          "The source has no video stream to stabilize");
    return streams;
}

void FileStabilizerImpl::determinePaths(const Korvel::ClientAPI::IMediaSource& source,
                                        const Korvel::Proc::IStreamRaw& stream) {
    QString description;
    if (const auto file = source.GetFormatFile();
        file && file->GetProperties().ChildExists(Korvel::Conf::IFormatFile::TAG_CONTAINER))
        description = QString::fromStdString(file->GetProperties()[Korvel::Conf::IFormatFile::TAG_CONTAINER].GetString());
    description += QString::number(source.GetDuration());
    long long bitrate = 0;
    QString codec;
    if (const auto format = stream.GetFormatCodec()) {
        const Korvel::Core::Property& tree = format->GetProperties();
        if (tree.ChildExists(IFormatCodec::TAG_BITRATE))
            bitrate = tree[IFormatCodec::TAG_BITRATE].GetInt64();
        if (tree.ChildExists(IFormatCodec::TAG_CODEC_ID))
            codec = QString::fromStdString(tree[IFormatCodec::TAG_CODEC_ID].GetString());
    }
    description += QString::number(bitrate) + codec + QString::number(videoStreamIndex_) +
                   QString::number(audioStreamIndex_);
    const QString stem = stabilizedStem(description, sourcePath_, parameters_ ? &*parameters_ : nullptr, duration_);
    std::lock_guard<std::mutex> lock(mutex_);
    files_.name(stem);
}

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> FileStabilizerImpl::applyResizer(
    const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& video) {
    const auto format = video->GetFormatCodec();
    if (!format)
        return video;
    const Korvel::Conf::FrameInfo info = format->GetFrameInfo();
    if (info.width % 2 == 0 && info.height % 2 == 0)
        return video;
    Korvel::Conf::FrameInfo even = info;
    even.width += info.width % 2;
    even.height += info.height % 2;
    Korvel::Proc::SettingsResizer settings(even, Korvel::Proc::SettingsResizer::KIND_FIT,
                                           Korvel::Proc::SettingsResizer::FIT_STRETCH,
                                           Korvel::Proc::SettingsResizer::SCALE_DEFAULT);
    settings.implName = Korvel::Proc::ImplNames::FFMPEG;
    const auto resized = manager_.GetFilterFactory()->CreateFilter(video, settings, DEFAULT);
    return resized ? resized : video;
}

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> FileStabilizerImpl::applyStabilizer(
    const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& video, bool analysisPass) {
    const auto effect = manager_.GetEffectFactory()->CreateVideoEffect(
        Korvel::Proc::SettingsEffectStabilizer::CLASS_ID, DEFAULT);
    const auto host = boost::dynamic_pointer_cast<Korvel::Proc::IFilterEffectHostVideo>(
        manager_.GetFilterFactory()->CreateFilter(video, Korvel::Proc::SettingsEffectHost(), DEFAULT));
    if (!effect || !host)
        KORVEL_THROW_PROC(Korvel::Proc::FilterException(), Korvel::Proc::TE_UNKNOWN,
                          "The engine has no stabilizer");
    const long long duration = host->GetDuration();
    const Object& p = parameters_ ? *parameters_ : defaults;
    QString transforms;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        transforms = files_.transforms();
    }
    effect->SetSettings(Korvel::Proc::SettingsEffectStabilizer(
        true, analysisPass, transforms.toUtf8().toStdString(), p.shakiness, p.smoothing, p.accuracy, p.stepsize, 0,
        25, 1, p.optzoom, 1, 2));
    effect->SetTimeToProgress(Korvel::Proc::TimeToProgress(0, duration, Korvel::Proc::TimeToProgress::Linear));
    host->AddEffect(effect);
    return host;
}

bool FileStabilizerImpl::keepExistingOutput() {
    QString output;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        output = files_.output();
    }
    if (output.isEmpty() || !QFile::exists(output))
        return false;
    try {
        if (createSourceStreams(output, -1, -1, false, false).video)
            return true;
    } catch (const std::exception& error) {
        VLOG(1) << "The earlier stabilized file can not be read: " << error.what();
    }
    if (!QFile::remove(output))
        LOG(WARNING) << "Can not delete the unreadable stabilized file " << output.toStdString();
    return QFile::exists(output);
}

void FileStabilizerImpl::analyse(const Streams& streams) {
    streams.video->RequestSeek(0, nullptr);
    for (const auto& audio : streams.audio)
        audio->RequestSeek(0, nullptr);
    streams.video->DoSeek();
    for (const auto& audio : streams.audio)
        audio->DoSeek();
    const long long duration = streams.video->GetDuration();
    long long position = 0;
    for (;;) {
        if (duration > 0) {
            std::lock_guard<std::mutex> lock(mutex_);
            progress_ = static_cast<int>(double(position) / double(duration) * 50 + 0.5);
        }
        const auto frame = streams.video->Read();
        if (!frame)
            return;
        scheduleReport();
        if (cancelled())
            return;
        position += frame->GetDuration();
    }
}

void FileStabilizerImpl::startStabilizing(const Streams& streams) {
    scheduleReport();
    if (cancelled())
        return;
    QString temp;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        temp = files_.temporary();
    }
    Korvel::Core::Property container(Korvel::Conf::IFormatFile::TAG_FORMAT_FILE);
    container[Korvel::Conf::IFormatFile::TAG_CONTAINER].SetString(Korvel::Conf::IFormatFile::FORMAT_MP4);
    const auto muxer = manager_.GetMuxerFactory()->CreateMuxer(
        Korvel::Conf::FormatFileDescription::Create(container, {}),
        Korvel::Core::DataOutputFF::Create(ioPathOf(temp)));
    const bool globalHeader = muxer->IsGlobalHeaderRequired();

    Korvel::Proc::ICodecFactory& codecs = *manager_.GetCodecFactory();
    std::vector<boost::intrusive_ptr<Korvel::Proc::IStream>> encoders;
    using Video = Korvel::Conf::IFormatCodecVideo;
    encoders.push_back(codecs.CreateVideoEncoder(
        streams.video, encodingFormat<Korvel::Conf::FormatCodecVideoDescription>(
                           streams.video->GetFormatCodec(), Video::CODEC_ID_H264,
                           {{IFormatCodec::TAG_PROFILE, Video::TAG_X264_PROFILE_MAIN},
                            {IFormatCodec::TAG_PRESET, Video::TAG_X264_PRESET_FAST},
                            {Video::TAG_X264_TUNE, Video::TAG_X264_TUNE_FILM}},
                           globalHeader)));
    for (const auto& audio : streams.audio)
        encoders.push_back(codecs.CreateAudioEncoder(
            audio, encodingFormat<Korvel::Conf::FormatCodecAudioDescription>(
                       audio->GetFormatCodec(), Korvel::Conf::IFormatCodecAudio::CODEC_ID_AAC, {}, globalHeader)));
    scheduleReport();
    if (cancelled())
        return;

    const auto processor = Korvel::Proc::CreateStreamProcessor(encoders, muxer);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        processor_ = processor;
    }
    processor->SetEventsHandler(this);
    processor->Start();
    // A cancellation seen before the processor was known stops it here.
    if (cancelled())
        processor->Stop();
}

void FileStabilizerImpl::OnProgress(int percent, long long, long long, int, int) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        progress_ = static_cast<int>(percent * 0.5 + 0.5) + pass_ * 50;
    }
    scheduleReport();
}

void FileStabilizerImpl::OnException(std::exception_ptr error) {
    fail(error, "Erorr in conversion while converting stabilized video");
}

void FileStabilizerImpl::OnStop() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (progress_ == 100 && result_ != Cancelled && result_ != Failed)
        result_ = Complete;
}

void FileStabilizerImpl::reportProgress() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!reporter_)
            return;
        if (result_ != Cancelled) {
            try {
                reporter_->report(progress_ / 100.0);
            } catch (const Task::Object::Cancel&) {
                result_ = Cancelled;
                if (processor_)
                    processor_->Stop();
            }
        }
    }
    scheduleReport();
}

void FileStabilizerImpl::cleanup() {
    boost::intrusive_ptr<Korvel::Proc::IStreamProcessor> processor;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        processor = processor_;
    }
    if (processor)
        processor->WaitUntilStopped();
    // However short the last pass, where it got goes out before the end; and
    // a cancel asked for while its last frames were written is seen before
    // the file is put in place.
    reportProgress();
    std::lock_guard<std::mutex> lock(mutex_);
    files_.finish(result_, errorCode_);
}

}  // namespace Stabilization
