#include "camcardsource/CaptureSession.h"

#include "camcardsource/GetStreams.h"

#include <grabdefs/ImplNames.h>

#include <boost/exception/diagnostic_information.hpp>

#include <glog/logging.h>

namespace Korvel::CaptuRE::AVCHD {

boost::intrusive_ptr<ICaptureSession> CaptureSession::Create(const std::vector<FrameworkUnit>& units) {
    return new CaptureSession(Find<AVCHDUnit>()(units, CAPTURE_TYPE_FILE));
}

CaptureSession::CaptureSession(const AVCHDUnit& unit) : device(unit.device), settings(unit.settings) {}

CaptureSession::~CaptureSession() {
    try {
        notifyStopped();
    } catch (...) {
        LOG(ERROR) << "A session observer failed: " << boost::current_exception_diagnostic_information();
    }
}

void CaptureSession::run(ICaptureSessionObserver* observer) {
    RegisterEventHandler(observer);
    if (!device || !settings) {
        PerformForEachEventHandler([this](ICaptureSessionObserver* each) {
            each->errorOccurred(this, ICaptureSessionObserver::ERROR_NO_DEVICE);
        });
        return;
    }
    AudioSplitter audio;
    VideoSplitter video;
    const AtomicTaskState state{TaskState::Running};
    if (!GetStreams(settings->GetFilePath(), &audio, &video, this, state))
        return;
    audioSplitter = audio;
    videoSplitter = video;
    PerformForEachEventHandler([this, &audio, &video](ICaptureSessionObserver* each) {
        each->streamsReady(this, audio, video);
    });
}

void CaptureSession::shutdown() {
    if (videoSplitter)
        videoSplitter->Terminate();
    if (audioSplitter)
        audioSplitter->Terminate();
    notifyStopped();
}

Core::Property CaptureSession::GetSystemSettings() const { return {}; }

std::string CaptureSession::GetImplName() const { return Proc::ImplNames::AVCHD; }

void CaptureSession::notifyStopped() {
    if (stopNotified.exchange(true))
        return;
    PerformForEachEventHandler([this](ICaptureSessionObserver* each) { each->sessionStopped(this); });
}

}  // namespace Korvel::CaptuRE::AVCHD
