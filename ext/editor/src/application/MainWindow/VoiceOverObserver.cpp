#include "MainWindow/VoiceOverObserver.h"

#include "MainWindow/ControlAvailabilityController.h"
#include "MainWindow/MainWindowImpl.h"

#include <interface/Capture/Audio.h>
#include <interface/Capture/AudioView.h>
#include <interface/Capture/Details/CountDownViewBase.h>

class MainWindow::VoiceOverObserver::Impl : public QObject,
                                            public Capture::Details::CountDownViewBase,
                                            public Capture::AudioView {
public:
    explicit Impl(MainWindow* window) : PubSub::Agent("MainWindow::VoiceOverObserver"), window_(window) {
        Capture::Details::CountDownViewBase::observeAll();
        Capture::AudioView::observeAll();
    }

private:
    void countDownAdded(const Capture::CountDown*) override { report(true); }
    void countDownRemoved(const Capture::CountDown*) override { report(recording()); }
    void captureStarted() override { report(recording()); }
    void captureStopped() override { report(recording()); }

    // Some recording object is recording: the page's is not always the
    // first by address among those followed.
    bool recording() const {
        for (const auto& entry : Message::View<Capture::Audio>::objects)
            if (entry.first->state == Capture::Audio::Recording)
                return true;
        return false;
    }
    // The window's children may stop a recording after its availability is gone.
    void report(bool inProgress) {
        if (window_->impl_->availability)
            window_->impl_->availability->setVoiceOverInProgress(inProgress);
    }

    MainWindow* window_;
};

MainWindow::VoiceOverObserver::VoiceOverObserver(MainWindow* window)
    : QObject(window), impl_(std::make_unique<Impl>(window)) {}

MainWindow::VoiceOverObserver::~VoiceOverObserver() = default;
