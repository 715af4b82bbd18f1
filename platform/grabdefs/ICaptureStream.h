#pragma once

#include <basekit/EventHandlerList.h>
#include <basekit/IRefCountable.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <utility>

namespace Korvel::CaptuRE {

// The frame type and codec description type of an engine stream interface.
template <class Stream>
using StreamData = typename decltype(std::declval<Stream&>().Read())::element_type;
template <class Stream>
using StreamCodec = typename decltype(std::declval<const Stream&>().GetFormatCodec())::element_type;

// A shift of the capture clock against the stream's times.
class TimeShift : public Korvel::IRefCountable {
public:
    long long offset = 0;
};

// Watches a capture stream's frames.
template <class Data>
class ICaptureStreamObserver {
public:
    virtual ~ICaptureStreamObserver() = default;
};

// An engine stream the framework captures from.
template <class Stream>
class ICaptureStream : public virtual Stream,
                       public Core::EventHandlerList<ICaptureStreamObserver<StreamData<Stream>>, Core::SyncExecutePolicy> {
public:
    virtual void SetTimeShift(const boost::intrusive_ptr<TimeShift>& shift) = 0;

protected:
    ~ICaptureStream() override = default;
};

// Hands out the capture stream of one kind.
template <class Stream>
class IStreamProvider : public virtual Korvel::IRefCountable {
public:
    virtual boost::intrusive_ptr<ICaptureStream<Stream>> GetStream(
        const std::string& name, ICaptureStreamObserver<StreamData<Stream>>* observer) = 0;
    virtual bool IsFake() const = 0;

protected:
    ~IStreamProvider() override = default;
};

// Receives what a capture produces, for its consumers.
template <class Stream>
class IStreamSplitter : public virtual Korvel::IRefCountable {
public:
    virtual void SetFrame(const boost::intrusive_ptr<StreamData<Stream>>& frame) = 0;
    virtual void NotifySkipped(const boost::intrusive_ptr<StreamData<Stream>>& frame) = 0;
    virtual void NotifyDecodeError() = 0;
    virtual void SetFormatCodec(const boost::intrusive_ptr<const StreamCodec<Stream>>& format) = 0;
    virtual void Terminate() = 0;

protected:
    ~IStreamSplitter() override = default;
};

template <class Stream>
class IStreamProviderSplitter : public virtual IStreamProvider<Stream>, public virtual IStreamSplitter<Stream> {
protected:
    ~IStreamProviderSplitter() override = default;
};

}  // namespace Korvel::CaptuRE
