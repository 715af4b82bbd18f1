#pragma once

#include "camcardsource/CaptureDevice.h"
#include "camcardsource/CaptureSettings.h"

#include <grabdefs/CaptureUnit.h>
#include <grabdefs/ICaptureSession.h>

#include <boost/intrusive_ptr.hpp>

#include <atomic>
#include <vector>

namespace Korvel::CaptuRE::AVCHD {

using FrameworkUnit = CaptureUnit<ICaptureDevice, ICaptureSettings>;
using AVCHDUnit = CaptureUnit<CaptureDevice, CaptureSettings>;

// Reads one recording of a camera or card as a video and an audio stream.
// The stop is reported once, by shutdown or else by destruction.
class CaptureSession : public ICaptureSession {
public:
    // The session of the first unit of this plug-in's device and settings
    // types; one without them when none qualifies. Throws std::logic_error
    // when the chosen device does not offer the chosen settings.
    static boost::intrusive_ptr<ICaptureSession> Create(const std::vector<FrameworkUnit>& units);
    explicit CaptureSession(const AVCHDUnit& unit);
    ~CaptureSession() override;

    void run(ICaptureSessionObserver* observer) override;
    void shutdown() override;
    Core::Property GetSystemSettings() const override;
    std::string GetImplName() const override;

private:
    void notifyStopped();

    const boost::intrusive_ptr<CaptureDevice> device;
    const boost::intrusive_ptr<CaptureSettings> settings;
    boost::intrusive_ptr<IStreamSplitter<Proc::IStreamAudio>> audioSplitter;
    boost::intrusive_ptr<IStreamSplitter<Proc::IStreamVideo>> videoSplitter;
    std::atomic<bool> stopNotified{false};
};

}  // namespace Korvel::CaptuRE::AVCHD
