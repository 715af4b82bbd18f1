#include "tool/GenerateProjectStub.h"

#include "tool/FakeStream.h"

#include <basekit/ScopedFunctionCall.h>
#include <basekit/ioPath.h>
#include <engine/Color.h>
#include <engine/DataOutputFF.h>
#include <engine/ICodecFactory.h>
#include <engine/IMuxerFactory.h>
#include <engine/IProcessingEvents.h>
#include <engine/StreamProcessor.h>
#include <engine/core/CoreManager.h>
#include <engine/formats/FormatDescription.h>
#include <engine/frames/DataAudioFF.h>
#include <engine/frames/DataVideoFF.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Serialize/GraphObjects.h>
#include <interface/Serialize/ObjectStorage.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>
#include <logic/State/DeserializeHolder.h>
#include <logic/State/ProjectFile.h>

#include <glog/logging.h>

#include <QtCore/QCommandLineOption>
#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace Korvel {

namespace {

using Media::File;

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

bool isImageContainer(const std::string& format) {
    return format == "image2" || format == "png" || format == "mjpeg" ||
           (format.size() > 5 && format.compare(format.size() - 5, 5, "_pipe") == 0);
}

// The muxer's name: one of a demuxer's names, the stub's extension when it
// is among them.
std::string containerOf(const std::string& format, const QString& stubName) {
    const QStringList names = QString::fromStdString(format).split(QLatin1Char(','));
    const QString suffix = QFileInfo(stubName).suffix().toLower();
    return (names.contains(suffix) ? suffix : names.first()).toStdString();
}

// The name, or "<base>-<n>.<suffix>" with the least n from 2 that is still
// free; the name given is taken.
QString uniqueName(const QString& name, std::set<QString>& taken) {
    const QFileInfo info(name);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString unique = name;
    for (int n = 2; !taken.insert(unique).second; ++n)
        unique = info.completeBaseName() + QLatin1Char('-') + QString::number(n) + suffix;
    return unique;
}

// Waits for the processor's end and passes its failure on.
class Run : public Proc::IProcessingEvents {
public:
    void OnException(std::exception_ptr error) override { error_ = error; }
    void OnProgress(int, long long, long long, int, int) override {}
    void OnStart() override {}
    void OnPause() override {}
    void OnResume() override {}
    void OnStop() override {}

    void operator()(Proc::IStreamProcessor& processor) {
        processor.SetEventsHandler(this);
        processor.Start();
        processor.WaitUntilStopped();
        processor.SetEventsHandler(nullptr);
        if (error_)
            std::rethrow_exception(error_);
    }

private:
    std::exception_ptr error_;
};

boost::intrusive_ptr<Proc::IStream> videoEncoder(File::Track::Video& track, bool image, bool globalHeader,
                                                 long long length) {
    if (!image)
        track.codecId = Conf::IFormatCodecVideo::CODEC_ID_H264;
    Core::Property tree(Conf::IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    tree[Conf::IFormatCodec::TAG_CODEC_ID].SetString(track.codecId);
    tree[Conf::IFormatCodecVideo::TAG_FPS].SetRatio({track.frameRateN, track.frameRateD});
    tree[Conf::IFormatCodecVideo::TAG_WIDTH].SetInt64(track.width);
    tree[Conf::IFormatCodecVideo::TAG_HEIGHT].SetInt64(track.height);
    tree[Conf::IFormatCodecVideo::TAG_ASPECTX].SetInt64(track.aspectX);
    tree[Conf::IFormatCodecVideo::TAG_ASPECTY].SetInt64(track.aspectY);
    tree[Conf::IFormatCodec::TAG_BITRATE_MODE].SetString(Conf::IFormatCodec::TAG_BITRATE_MODE_CBR);
    // About a tenth of a bit per pixel and frame: plenty for one colour.
    tree[Conf::IFormatCodec::TAG_BITRATE].SetInt64(std::max<long long>(
        100000, 1LL * track.width * track.height * track.frameRateN / std::max(1, track.frameRateD) / 10));
    tree[Conf::IFormatCodec::TAG_GLOBAL_HEADER].SetBool(globalHeader);
    if (track.codecId == Conf::IFormatCodecVideo::CODEC_ID_H264) {
        Core::Property& params = tree[Conf::IFormatCodec::TAG_CODEC_PARAMS];
        params[Conf::IFormatCodec::TAG_PROFILE].SetString(Conf::IFormatCodecVideo::TAG_X264_PROFILE_MAIN);
        params[Conf::IFormatCodec::TAG_PRESET].SetString(Conf::IFormatCodecVideo::TAG_X264_PRESET_ULTRAFAST);
        params[Conf::IFormatCodecVideo::TAG_X264_TUNE].SetString(Conf::IFormatCodecVideo::TAG_X264_TUNE_ZEROLATENCY);
    }
    // Picture codecs keep the pixel formats they can write.
    if (!image)
        tree[Conf::IFormatCodecVideo::TAG_PIXEL_FORMAT].SetInt64(PF_YUV420P);
    const auto format = Conf::FormatCodecVideoDescription::Create(std::move(tree), Core::Property("Metadata"));

    Conf::FrameInfo info;
    info.width = track.width;
    info.height = track.height;
    info.aspectNum = track.aspectX;
    info.aspectDen = track.aspectY;
    boost::intrusive_ptr<Proc::DataVideoFF> frame = Proc::DataVideoFF::Create(PF_YUV420P, info);
    frame->SetDuration(1000000LL * track.frameRateD / track.frameRateN);
    const int red = 100 + std::rand() % 100;
    const int green = 100 + std::rand() % 100;
    const int blue = 100 + std::rand() % 100;
    frame->Fill(Proc::Color(red, green, blue, 255));
    boost::intrusive_ptr<Proc::IStreamVideo> source(
        new Proc::FakeStream<Proc::IStreamVideo>(frame, format, length * 1000));
    LOG(WARNING) << "video codec=" << track.codecId << ", fr:" << track.frameRateN << "/" << track.frameRateD
                 << ", size:" << track.width << "x" << track.height;
    return Core::CoreManager::Instance().GetCodecFactory()->CreateVideoEncoder(source, format);
}

boost::intrusive_ptr<Proc::IStream> audioEncoder(File::Track::Audio& track, const std::string& fileFormat,
                                                 bool globalHeader, long long length) {
    track.codecId =
        fileFormat == "mp3" ? Conf::IFormatCodecAudio::CODEC_ID_MP3 : Conf::IFormatCodecAudio::CODEC_ID_AAC;
    Core::Property tree(Conf::IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
    tree[Conf::IFormatCodec::TAG_CODEC_ID].SetString(track.codecId);
    tree[Conf::IFormatCodecAudio::TAG_SAMPLE_FORMAT].SetInt64(track.sampleFormat);
    tree[Conf::IFormatCodecAudio::TAG_SAMPLE_RATE].SetInt64(track.sampleRate);
    tree[Conf::IFormatCodecAudio::TAG_LAYOUT].SetInt64(track.channelLayout);
    tree[Conf::IFormatCodec::TAG_BITRATE_MODE].SetString(Conf::IFormatCodec::TAG_BITRATE_MODE_CBR);
    tree[Conf::IFormatCodec::TAG_BITRATE].SetInt64(96000);
    tree[Conf::IFormatCodec::TAG_GLOBAL_HEADER].SetBool(globalHeader);
    const auto format = Conf::FormatCodecAudioDescription::Create(std::move(tree), Core::Property("Metadata"));

    Conf::SampleInfo info;
    info.Init(track.sampleFormat, track.sampleRate, track.channelLayout);
    constexpr int samples = 2048;
    boost::intrusive_ptr<Proc::DataAudioFF> buffer = Proc::DataAudioFF::CreateBySampleCount(info, samples);
    buffer->SetDuration(1000000LL * samples / std::max(1, track.sampleRate));
    boost::intrusive_ptr<Proc::IStreamAudio> source(
        new Proc::FakeStream<Proc::IStreamAudio>(buffer, format, length * 1000));
    LOG(WARNING) << "audio codec=" << track.codecId;
    return Core::CoreManager::Instance().GetCodecFactory()->CreateAudioEncoder(source, format);
}

// Writes the stub of `file` at `stubPath` and points the file at it.
void writeStub(File& file, const QString& stubPath, std::deque<Types::String>& paths) {
    LOG(WARNING) << "----------";
    const QString name = QFileInfo(stubPath).fileName();
    paths.emplace_back(stubPath);
    file.path = &paths.back();
    if (file.format == "png_pipe")
        file.format = "png";
    LOG(WARNING) << name.toStdString() << " duration:" << file.length << ", format:" << file.format;

    const bool image = isImageContainer(file.format);
    const std::string container = containerOf(file.format, name);
    // Containers that keep codec headers apart want them global.
    const bool globalHeader = container == "mp4" || container == "mov" || container == "matroska" ||
                              container == "mkv" || container == "webm" || container == "3gp";
    Core::Property fileTree(Conf::IFormatFile::TAG_FORMAT_FILE);
    fileTree[Conf::IFormatFile::TAG_CONTAINER].SetString(container);
    auto muxer = Core::CoreManager::Instance().GetMuxerFactory()->CreateMuxer(
        Conf::FormatFileDescription::Create(std::move(fileTree), Core::Property("Metadata")),
        Core::DataOutputFF::Create(ioPath(stubPath.toStdString())));

    std::vector<boost::intrusive_ptr<Proc::IStream>> streams;
    for (const File::Track::Video* track : file.videoTracks)
        streams.push_back(videoEncoder(const_cast<File::Track::Video&>(*track), image, globalHeader, file.length));
    for (const File::Track::Audio* track : file.audioTracks)
        streams.push_back(audioEncoder(const_cast<File::Track::Audio&>(*track), file.format, globalHeader, file.length));
    auto processor = Proc::CreateStreamProcessor(streams, muxer);
    Run()(*processor);
}

}  // namespace

bool GenerateProjectStub(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption projectOption(QStringLiteral("generate-stub-project"), QString(), QStringLiteral("/path/"));
    const QCommandLineOption outOption(QStringLiteral("generate-stub-out"), QString(), QStringLiteral("/path/"));
    parser.addOption(projectOption);
    parser.addOption(outOption);
    // The editor's other options do no harm here.
    parser.parse(arguments);
    if (!parser.isSet(projectOption) || !parser.isSet(outOption))
        return false;
    const QString projectPath = parser.value(projectOption);
    const QDir out(parser.value(outOption));
    if (!QDir().mkpath(out.path()))
        fail(QStringLiteral("Cannot create the stub folder ") + out.path());

    Serialize::ObjectStorage storage;
    Serialize::ISerializable* root = nullptr;
    {
        State::DeserializeHolder holder(projectPath, storage);
        static_cast<Serialize::IDeserializer&>(holder) & root;
    }
    // Listed before any clip is pointed at another file, so that every object
    // read goes with the run.
    const std::vector<Serialize::ISerializable*> read = Serialize::ownObjectsOf(root);
    const Core::ScopedFunctionCall readObjects({}, [&read] {
        for (Serialize::ISerializable* object : read)
            delete object;
    });
    auto* timeline = dynamic_cast<Timeline::Object*>(root);
    if (!timeline)
        throw std::bad_cast();

    // Each distinct source once, in clip order; every track checked first.
    std::vector<File*> files;
    std::map<QString, File*> bySource;
    // Clips by track and start, so that names are given in a fixed order.
    std::vector<std::pair<const Timeline::Clip*, Timeline::ClipTiming>> clips(timeline->clips.begin(),
                                                                             timeline->clips.end());
    std::stable_sort(clips.begin(), clips.end(), [](const auto& a, const auto& b) {
        return std::make_pair(a.second.track, a.second.timestamp) < std::make_pair(b.second.track, b.second.timestamp);
    });
    for (const auto& entry : clips) {
        auto* file = const_cast<File*>(entry.first->file);
        if (!file || !file->path)
            continue;
        const QString source = *file->path;
        if (File*& known = bySource[source]; !known) {
            known = file;
            files.push_back(file);
        } else if (known != file) {
            const_cast<Timeline::Clip*>(entry.first)->file = known;
        }
        for (const File::Track::Video* track : file->videoTracks)
            if (track->frameRateN == 0 || track->frameRateD == 0)
                fail(QStringLiteral("The video of ") + source + QStringLiteral(" has no frame rate"));
    }

    std::deque<Types::String> stubPaths;
    std::set<QString> names;
    for (File* file : files) {
        const QString name = uniqueName(QFileInfo(*file->path).fileName(), names);
        writeStub(*file, out.filePath(name), stubPaths);
    }
    const QString copy = out.filePath(QStringLiteral("out.rmpj"));
    if (!State::WriteBundle(copy, timeline))
        fail(QStringLiteral("Cannot write the project copy ") + copy);
    return true;
}

}  // namespace Korvel
