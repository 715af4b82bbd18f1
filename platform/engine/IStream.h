#pragma once

#include <engine/IFormatCodec.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Core {
class Property;
}

namespace Korvel::Proc {

class IData;

// A pull stream of the engine. Read hands out ref-counted data, null at the
// end; times are microseconds (INT64_MIN for no time). A seek has two
// phases: RequestSeek records the target, DoSeek carries it out, and
// GetSeekResult tells whether it succeeded; the next read then returns the
// data whose span contains the target. A stream is read by one thread at a
// time; only its reference count may be touched from several.
//
// A stream overrides the operations it supports; the others throw
// FilterException "Method not implemented".
class IStream : public Korvel::IRefCountable {
public:
    virtual void Initialize(const Core::Property& settings);
    virtual Core::Property GetSettings() const;
    virtual long long GetDuration() const;
    // The time of the next data to be read.
    virtual long long GetPosition();
    virtual boost::intrusive_ptr<IData> ReadStream();
    // `observer` is a stream linked to this one; it may be null.
    virtual void RequestSeek(long long time, boost::intrusive_ptr<IStream> observer);
    virtual void DoSeek();
    virtual bool GetSeekResult();
    virtual boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const;
    virtual Core::Property GetStatistic() const;
    // Ends the stream for good: later reads return null.
    virtual void Terminate();
    virtual bool IsTerminated() const;
    // Frees what the stream can rebuild (decoder state, buffers); the next
    // read starts again from the beginning.
    virtual void ReleaseInternalData();

protected:
    ~IStream() override = default;

    [[noreturn]] static void NotImplemented();
};

}  // namespace Korvel::Proc
