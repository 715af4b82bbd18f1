#pragma once

#include <basekit/EventHandlerList.h>
#include <basekit/IRefCountable.h>
#include <basekit/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <ctime>
#include <string>

namespace Korvel::Proc {
class IDataVideo;
}

namespace Korvel::CaptuRE {

// One choice a device offers for a capture session.
class ICaptureSettings : public virtual Korvel::IRefCountable {
public:
    virtual std::string GetDisplayName() const = 0;
    virtual int GetSupportedCaptureType() const = 0;
    // A default choice is offered by every device.
    virtual bool IsDefault() const { return false; }

protected:
    ~ICaptureSettings() override = default;
};

// Receives the previews of a recording; `frame` is null when none could be made.
class ICaptureSettingsObserver {
public:
    virtual ~ICaptureSettingsObserver() = default;
    virtual void previewReady(const boost::intrusive_ptr<Proc::IDataVideo>& frame) = 0;
};

// A recording file of a camera or card, with its preview.
class IAVCHDCaptureSettings : public virtual ICaptureSettings,
                              public Core::EventHandlerList<ICaptureSettingsObserver, Core::SyncExecutePolicy> {
public:
    virtual ioPath GetFilePath() const = 0;
    // Bytes; 0 when the file is gone.
    virtual std::uintmax_t Size() const = 0;
    // The last write time; 0 when the file is gone.
    virtual std::time_t CreationTime() const = 0;
    // Starts a preview for `observer` and every registered observer; returns at once.
    virtual void DoPreview(ICaptureSettingsObserver* observer) = 0;
    // Asks a running preview to stop; never blocks.
    virtual void CancelPreviewTask() = 0;

protected:
    ~IAVCHDCaptureSettings() override = default;
};

}  // namespace Korvel::CaptuRE
