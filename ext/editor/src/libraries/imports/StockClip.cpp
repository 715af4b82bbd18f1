#include "imports/StockClip.h"

#include <media/ImageUtils.h>

#include <basekit/ioPath.h>
#include <engine/ChannelLayout.h>
#include <engine/DataOutputFF.h>
#include <engine/ICodecFactory.h>
#include <engine/IDataVideo.h>
#include <engine/IFormatCodecAudio.h>
#include <engine/IFormatCodecVideo.h>
#include <engine/IFormatFile.h>
#include <engine/IMuxerFactory.h>
#include <engine/IProcessingEvents.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/ProcessingError.h>
#include <engine/SampleFormats.h>
#include <engine/StreamProcessor.h>
#include <engine/core/CoreManager.h>
#include <engine/formats/FormatDescription.h>
#include <engine/frames/DataAudioFF.h>
#include <engine/streams/BufferStream.h>

#include <glog/logging.h>

#include <QtCore/QFile>
#include <QtGui/QPixmap>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Import::Stock {

namespace {

using namespace Korvel;
using VideoBuffer = Proc::BufferStream<Proc::IStreamVideo, false>;
using AudioBuffer = Proc::BufferStream<Proc::IStreamAudio, false>;

constexpr int kAudioBlock = 1024;

// Keeps whether the run failed; the processor reports from its own threads.
class Events : public Proc::IProcessingEvents {
public:
    void OnException(std::exception_ptr error) override {
        LOG(ERROR) << "A stock clip could not be encoded: "
                   << Proc::ProcessingError::MakeProcessingErrorFromException(error).GetErrorDescription();
        failed_ = true;
    }
    void OnProgress(int, long long, long long, int, int) override {}
    void OnStart() override {}
    void OnPause() override {}
    void OnResume() override {}
    void OnStop() override {}

    bool failed() const { return failed_; }

private:
    std::atomic<bool> failed_{false};  // set by any thread that reports a failure
};

boost::intrusive_ptr<Proc::IStreamVideo> pictures(const Clip& clip) {
    Core::Property tree(Conf::IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    tree[Conf::IFormatCodec::TAG_CODEC_ID].SetString("rawvideo");
    tree[Conf::IFormatCodecVideo::TAG_WIDTH].SetInt64(clip.size.width());
    tree[Conf::IFormatCodecVideo::TAG_HEIGHT].SetInt64(clip.size.height());
    tree[Conf::IFormatCodecVideo::TAG_ASPECTX].SetInt64(1);
    tree[Conf::IFormatCodecVideo::TAG_ASPECTY].SetInt64(1);
    tree[Conf::IFormatCodecVideo::TAG_FPS].SetString(std::to_string(clip.fps) + "/1");
    boost::intrusive_ptr<VideoBuffer> stream =
        new VideoBuffer(Conf::FormatCodecVideoDescription::Create(std::move(tree), Core::Property()));
    const Proc::IDataVideoFactory* factory = Core::CoreManager::Instance().GetDataVideoFFFactory();
    const long long frameTime = 1000000LL / clip.fps;
    for (int n = 0; n < clip.frames; ++n) {
        const QImage picture = clip.picture(n);
        if (picture.size() != clip.size)
            throw std::invalid_argument("Frame " + std::to_string(n) + " of a stock clip has the wrong size");
        auto frame = Util::ImageUtils::PixmapToFrame(QPixmap::fromImage(picture), factory);
        frame->SetTime(n * frameTime);
        frame->SetDuration(frameTime);
        stream->Push(frame);
    }
    return stream;
}

boost::intrusive_ptr<Proc::IStreamAudio> sound(const Clip& clip) {
    Conf::SampleInfo info;
    info.Init(Conf::SF_S16, clip.rate, Conf::CL_MONO);
    Core::Property tree(Conf::IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
    tree[Conf::IFormatCodecAudio::TAG_SAMPLE_RATE].SetInt64(info.sampleRate);
    tree[Conf::IFormatCodecAudio::TAG_LAYOUT].SetInt64(info.layout);
    tree[Conf::IFormatCodecAudio::TAG_SAMPLE_FORMAT].SetInt64(info.format);
    boost::intrusive_ptr<AudioBuffer> stream =
        new AudioBuffer(Conf::FormatCodecAudioDescription::Create(std::move(tree), Core::Property()));
    for (std::size_t start = 0; start < clip.sound.size(); start += kAudioBlock) {
        const int count = int(std::min<std::size_t>(kAudioBlock, clip.sound.size() - start));
        auto block = Proc::DataAudioFF::CreateBySampleCount(info, count);
        std::memcpy(block->GetData(0), clip.sound.data() + start, count * sizeof(qint16));
        block->SetTime(static_cast<long long>(start) * 1000000 / clip.rate);
        stream->Push(block);
    }
    return stream;
}

boost::intrusive_ptr<const Conf::IFormatCodecVideo> videoCodec(bool alpha) {
    Core::Property tree(Conf::IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    if (alpha) {
        tree[Conf::IFormatCodec::TAG_CODEC_ID].SetString(Conf::IFormatCodecVideo::CODEC_ID_PNG);
    } else {
        tree[Conf::IFormatCodec::TAG_CODEC_ID].SetString(Conf::IFormatCodecVideo::CODEC_ID_H264);
        tree[Conf::IFormatCodec::TAG_CODEC_PARAMS][Conf::IFormatCodec::TAG_PRESET].SetString(
            Conf::IFormatCodecVideo::TAG_X264_PRESET_ULTRAFAST);
    }
    return Conf::FormatCodecVideoDescription::Create(std::move(tree), Core::Property());
}

boost::intrusive_ptr<const Conf::IFormatCodecAudio> audioCodec() {
    Core::Property tree(Conf::IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
    tree[Conf::IFormatCodec::TAG_CODEC_ID].SetString(Conf::IFormatCodecAudio::CODEC_ID_AAC);
    return Conf::FormatCodecAudioDescription::Create(std::move(tree), Core::Property());
}

void encode(const Clip& clip, const QString& path, Events& events) {
    Core::CoreManager& engine = Core::CoreManager::Instance();
    std::vector<boost::intrusive_ptr<Proc::IStream>> streams{
        engine.GetCodecFactory()->CreateVideoEncoder(pictures(clip), videoCodec(clip.alpha))};
    if (!clip.sound.empty())
        streams.push_back(engine.GetCodecFactory()->CreateAudioEncoder(sound(clip), audioCodec()));
    Core::Property file(Conf::IFormatFile::TAG_FORMAT_FILE);
    file[Conf::IFormatFile::TAG_CONTAINER].SetString(clip.alpha ? "mov" : Conf::IFormatFile::FORMAT_MP4);
    const auto muxer = engine.GetMuxerFactory()->CreateMuxer(
        Conf::FormatFileDescription::Create(file, {}), Core::DataOutputFF::Create(ioPath(path.toUtf8().toStdString())));
    const auto processor = Proc::CreateStreamProcessor(streams, muxer);
    processor->SetEventsHandler(&events);
    processor->Start();
    processor->WaitUntilStopped();
}

}  // namespace

bool writeClip(const Clip& clip, const QString& path) {
    Events events;
    try {
        if (clip.frames <= 0 || clip.fps <= 0 || clip.size.isEmpty() || clip.rate <= 0)
            throw std::invalid_argument("A stock clip needs frames, a frame rate, a size and a sample rate");
        encode(clip, path, events);
    } catch (const std::exception&) {
        events.OnException(std::current_exception());
    }
    if (!events.failed() && QFile::exists(path))
        return true;
    LOG(ERROR) << "The stock clip " << path.toStdString() << " could not be written";
    QFile::remove(path);
    return false;
}

}  // namespace Import::Stock
