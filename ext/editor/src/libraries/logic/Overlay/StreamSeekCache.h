#pragma once

#include <basekit/RefCountImpl.h>
#include <engine/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {

// A video stream over another that keeps the frame it read last, for
// readers that ask for positions moving forward in small steps: a position
// inside the kept frame costs nothing, one less than two seconds ahead is
// reached by reading forward, and only other positions make the source seek.
//
// Use: RequestSeek, DoSeek, then Read, which gives the kept frame and does
// not advance. Initialize and GetSettings are not supported. Takes no lock:
// one caller at a time.
class StreamSeekCache final : public IStreamVideo {
public:
    // Throws std::invalid_argument "StreamSeekCache" for a null source.
    explicit StreamSeekCache(const boost::intrusive_ptr<IStreamVideo>& source);

    long AddRef() const noexcept { return refCount_.AddRefImpl(); }
    long GetRefCount() const noexcept { return refCount_.GetRefCountImpl(); }
    long Release() const noexcept { return refCount_.ReleaseImpl(); }

    long long GetDuration() const override { return source_->GetDuration(); }
    // The kept frame's time, or the source's position when there is none.
    long long GetPosition() override;
    void RequestSeek(long long position, boost::intrusive_ptr<IStream> stream) override;
    void DoSeek() override;
    bool GetSeekResult() override { return true; }
    Core::Property GetStatistic() const override;
    void Terminate() override { source_->Terminate(); }
    bool IsTerminated() const override { return source_->IsTerminated(); }
    // Drops the kept frame, then releases the source's data.
    void ReleaseInternalData() override;
    // The kept frame, or null.
    boost::intrusive_ptr<IDataVideo> Read() override { return cachedFrame_; }
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override {
        return source_->GetFormatCodec();
    }

private:
    ~StreamSeekCache() override;

    // Whether the kept frame lies at or before `position`, less than two
    // seconds from reaching past it.
    bool withinReadForward(long long position) const;

    const RefCountImpl refCount_{*this};
    const boost::intrusive_ptr<IStreamVideo> source_;
    boost::intrusive_ptr<IDataVideo> cachedFrame_;
    // The position a pending read-forward goes to; 0 when none is pending.
    long long target_ = 0;
    bool seekPending_ = false;
    bool readForward_ = false;
};

}  // namespace Korvel::Proc
