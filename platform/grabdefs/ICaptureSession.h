#pragma once

#include <grabdefs/ICaptureStream.h>

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/core/Property.h>

#include <basekit/EventHandlerList.h>
#include <basekit/IRefCountable.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::CaptuRE {

class ICaptureSessionObservable;

// Follows a capture session.
class ICaptureSessionObserver {
public:
    enum ErrorType : int {
        ERROR_NO_DEVICE = 0,  // the session has no device or no settings
        ERROR_READ = 1,       // the source can not be read
    };

    virtual ~ICaptureSessionObserver() = default;
    // The streams of a running session; either may be null.
    virtual void streamsReady(const ICaptureSessionObservable* session,
                              const boost::intrusive_ptr<IStreamProvider<Proc::IStreamAudio>>& audio,
                              const boost::intrusive_ptr<IStreamProvider<Proc::IStreamVideo>>& video) = 0;
    virtual void errorOccurred(const ICaptureSessionObservable* session, ErrorType error) = 0;
    virtual void sessionStopped(const ICaptureSessionObservable* session) = 0;
};

class ICaptureSessionObservable : public Core::EventHandlerList<ICaptureSessionObserver, Core::SyncExecutePolicy> {
public:
    virtual std::string GetImplName() const = 0;
};

// One capture from a device with chosen settings.
class ICaptureSession : public virtual Korvel::IRefCountable, public virtual ICaptureSessionObservable {
public:
    // Registers `observer` and starts the capture.
    virtual void run(ICaptureSessionObserver* observer) = 0;
    // Ends the capture's streams and reports the stop.
    virtual void shutdown() = 0;
    virtual Core::Property GetSystemSettings() const = 0;

protected:
    ~ICaptureSession() override = default;
};

}  // namespace Korvel::CaptuRE
