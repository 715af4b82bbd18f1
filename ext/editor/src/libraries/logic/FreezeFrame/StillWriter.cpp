#include "logic/FreezeFrame/StillWriter.h"

#include <logic/Error/TranscodingError.h>

#include <interface/Types/String.h>

#include <basekit/ioPath.h>
#include <engine/DataOutputFF.h>
#include <engine/ICodecFactory.h>
#include <engine/IDataVideo.h>
#include <engine/IFormatCodecVideo.h>
#include <engine/IFormatFile.h>
#include <engine/IMuxer.h>
#include <engine/IMuxerFactory.h>
#include <engine/IProcessingEvents.h>
#include <engine/ProcException.h>
#include <engine/ProcessingError.h>
#include <engine/StreamProcessor.h>
#include <engine/TranscodingErrors.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/StreamOneFrameVideo.h>
#include <engine/formats/FormatDescription.h>

#include <boost/exception/diagnostic_information.hpp>

#include <QtCore/QFile>

#include <glog/logging.h>

#include <map>
#include <mutex>

namespace FreezeFrame {

namespace {

using namespace Korvel;

// Keeps the first failure of an encoding, worded for the user.
class Events : public Proc::IProcessingEvents {
public:
    void OnException(std::exception_ptr error) override {
        LOG(ERROR) << " Freeze Frame is failed " << boost::diagnostic_information(error);
        const QString text =
            Error::describeTranscodingError(Proc::ProcessingError::MakeProcessingErrorFromException(error),
                                            Error::FreezeFrame);
        std::lock_guard<std::mutex> lock(mutex_);
        if (error_.isEmpty())
            error_ = text;
    }
    void OnProgress(int, long long, long long, int, int) override {}
    void OnStart() override {}
    void OnPause() override {}
    void OnResume() override {}
    void OnStop() override {}

    QString error() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return error_;
    }

private:
    mutable std::mutex mutex_;
    QString error_;
};

// The picture codec of a freeze format.
std::string codecOf(const std::string& format) {
    static const std::map<std::string, std::string> codecs = {
        {"png", Conf::IFormatCodecVideo::CODEC_ID_PNG},
        {"jpg", Conf::IFormatCodecVideo::CODEC_ID_MJPEG},
        {"jpeg", Conf::IFormatCodecVideo::CODEC_ID_MJPEG},
        {"bmp", "bmp"},
    };
    const auto found = codecs.find(format);
    if (found == codecs.end())
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_CODEC_NOT_SUPPORTED,
                          "No picture codec for the format " + format);
    return found->second;
}

void encode(const boost::intrusive_ptr<Proc::IDataVideo>& frame, const QString& path, const std::string& format,
            Events& events) {
    Core::CoreManager& manager = Core::CoreManager::Instance();

    Core::Property codec(Conf::IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    codec[Conf::IFormatCodec::TAG_CODEC_ID].SetString(codecOf(format));
    codec[Conf::IFormatCodec::TAG_GLOBAL_HEADER].SetBool(false);
    codec[Conf::IFormatCodecVideo::TAG_FPS].SetString("1");
    const auto codecFormat = Conf::FormatCodecVideoDescription::Create(codec, {});

    Core::Property file(Conf::IFormatFile::TAG_FORMAT_FILE);
    file[Conf::IFormatFile::TAG_CONTAINER].SetString(format);
    const auto fileFormat = Conf::FormatFileDescription::Create(file, {});

    const auto encoder =
        manager.GetCodecFactory()->CreateVideoEncoder(Proc::StreamOneFrameVideo::Create(frame), codecFormat);
    const auto output = Core::DataOutputFF::Create(ioPath(path.toUtf8().toStdString()));
    const auto muxer = manager.GetMuxerFactory()->CreateMuxer(fileFormat, output);
    const auto processor = Proc::CreateStreamProcessor({encoder}, muxer);
    processor->SetEventsHandler(&events);
    processor->Start();
    processor->WaitUntilStopped();
    if (events.error().isEmpty() && !QFile::exists(path))
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_OUTPUT_FAILED, "The picture was not written");
}

}  // namespace

QString writeStill(const boost::intrusive_ptr<Proc::IDataVideo>& frame, const QString& path,
                   const std::string& format) {
    Events events;
    try {
        encode(frame, path, format, events);
    } catch (const std::exception&) {
        events.OnException(std::current_exception());
    }
    const QString error = events.error();
    if (!error.isEmpty())
        QFile::remove(path);
    return error;
}

}  // namespace FreezeFrame
