#include "logic/Capture/Engine.h"

#include "logic/Error/TranscodingError.h"

#include <settings/Folders.h>
#include <settings/Settings.h>

#include <basekit/Exception.h>
#include <basekit/ioPath.h>
#include <clocktools/Chronometer.h>
#include <engine/DataOutputFF.h>
#include <engine/ICodecFactory.h>
#include <engine/IMuxer.h>
#include <engine/IMuxerFactory.h>
#include <engine/IStreamProcessor.h>
#include <engine/ProcessingError.h>
#include <engine/StreamProcessor.h>
#include <engine/core/CoreManager.h>
#include <engine/formats/FormatDescription.h>
#include <sounddevices/AudioDeviceManager.h>
#include <sounddevices/AudioReader.h>
#include <sounddevices/RecordingStream.h>

#include <boost/exception/diagnostic_information.hpp>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <glog/logging.h>

namespace Capture {

namespace {

using Korvel::AudIO::AudioDeviceManager;

QString tr(const char* text) { return QCoreApplication::translate("Capture::Controller", text); }

QString savingError(const std::exception_ptr& error) {
    const Korvel::Proc::ProcessingError processing =
        Korvel::Proc::ProcessingError::MakeProcessingErrorFromException(error);
    return tr("Error was encountered while saving captured audio. Details:\n%1")
        .arg(Error::describeTranscodingError(processing, Error::Capture));
}

std::string diagnostics(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (...) {
        return boost::current_exception_diagnostic_information();
    }
}

// The device of `audio`; a missing one fails it.
std::optional<Korvel::AudIO::AudioDeviceInfo> findDevice(Audio& audio, Types::String& errorString) {
    auto device = AudioDeviceManager::Instance().FindInput(audio.deviceId);
    if (!device) {
        errorString = tr("Can't find a device");
        LOG(ERROR) << errorString.toStdString() << " UID: " << audio.deviceId;
        audio.state = Audio::Failed;
    }
    return device;
}

}  // namespace

Controller::Engine::Engine() = default;

Controller::Engine::~Engine() { stop(); }

void Controller::Engine::configure(const Audio& audio) {
    errorString.clear();
    if (AudioDeviceManager::Instance().FindInput(audio.deviceId))
        AudioDeviceManager::Instance().SetInputMasterVolume(audio.deviceId, static_cast<float>(audio.volume) / 100.0f);
}

void Controller::Engine::prepare(Audio& audio) { findDevice(audio, errorString); }

void Controller::Engine::start(Audio& audio) {
    const auto device = findDevice(audio, errorString);
    if (!device)
        return;
    stop();
    filePath = Settings::generateAudioRecordFilePath();
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    audio.duration = 0;
    try {
        std::shared_ptr<Korvel::Time::IChronometer> chronometer = Korvel::Time::ClockFactory::CreateChronometer();
        clock = chronometer;
        reader = AudioDeviceManager::Instance().CreateReader(
            *device, audio.quality >= 0 && audio.quality <= 7 ? audio.quality : 5, chronometer);
        if (!reader)
            KORVEL_THROW(Korvel::Exception(), "Can not create audio reader");
        auto stream = Korvel::AudIO::RecordingStream::Create(reader);
        stream->Start();
        startRecording(stream);
    } catch (...) {
        fail(audio, std::current_exception());
    }
}

void Controller::Engine::startRecording(const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& stream) {
    using namespace Korvel;
    Core::CoreManager& core = Core::CoreManager::Instance();
    Core::Property container(Conf::IFormatFile::TAG_FORMAT_FILE);
    container[Conf::IFormatFile::TAG_CONTAINER].SetString(Settings::audioRecordFormat());
    const auto muxer = core.GetMuxerFactory()->CreateMuxer(
        Conf::FormatFileDescription::Create(container, {}),
        Core::DataOutputFF::Create(ioPath(filePath.toUtf8().toStdString())));
    Core::Property codec = stream->GetFormatCodec()->GetProperties();
    codec[Conf::IFormatCodec::TAG_CODEC_ID].SetString(Settings::audioRecordCodec());
    codec[Conf::IFormatCodec::TAG_GLOBAL_HEADER].SetBool(muxer->IsGlobalHeaderRequired());
    const auto encoder =
        core.GetCodecFactory()->CreateAudioEncoder(stream, Conf::FormatCodecAudioDescription::Create(codec, {}));
    processor = Proc::CreateStreamProcessor({encoder}, muxer);
    processor->SetEventsHandler(this);
    processor->Start();
}

void Controller::Engine::fail(Audio& audio, const std::exception_ptr& error) {
    release();
    QFile::remove(filePath);
    errorString = savingError(error);
    audio.state = Audio::Failed;
    LOG(ERROR) << diagnostics(error);
}

bool Controller::Engine::stop() {
    if (reader)
        reader->Stop();
    if (processor)
        processor->WaitUntilStopped();
    release();
    return !takeFailure();
}

bool Controller::Engine::failed() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!failure)
            return false;
    }
    stop();
    return true;
}

bool Controller::Engine::takeFailure() {
    std::exception_ptr error;
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::swap(error, failure);
    }
    if (!error)
        return false;
    errorString = savingError(error);
    QFile::remove(filePath);
    return true;
}

void Controller::Engine::release() {
    reader.reset();
    processor.reset();
}

long long Controller::Engine::elapsed() const { return clock ? clock->GetElapsed() / 1000 : 0; }

void Controller::Engine::OnException(std::exception_ptr error) {
    LOG(ERROR) << "Erorr in conversion while saving captured audio" << diagnostics(error);
    std::lock_guard<std::mutex> lock(mutex);
    failure = error;
}

}  // namespace Capture
