#pragma once

#include <engine/IStreamVideo.h>

namespace Korvel::Proc {

// Shows one frame of a source for a set duration: after a seek to t the
// next read takes the source's first frame and stamps it to cover t to the
// end; the read after that ends the stream.
class FrameStretch final : public IStreamVideo {
public:
    // Throws std::invalid_argument "FrameStretch" for a null source or a
    // duration (microseconds) of 0 or less.
    static boost::intrusive_ptr<IStreamVideo> Create(const boost::intrusive_ptr<IStreamVideo>& source,
                                                     long long duration);
    FrameStretch(const boost::intrusive_ptr<IStreamVideo>& source, long long duration);

    long long GetDuration() const override { return duration_; }
    long long GetPosition() override { return position_; }
    void RequestSeek(long long time, boost::intrusive_ptr<IStream> observer) override;
    void DoSeek() override { source_->DoSeek(); }
    // The source's answer: a failed seek of the source is a failed seek here.
    bool GetSeekResult() override { return source_->GetSeekResult(); }
    Core::Property GetStatistic() const override;
    void Terminate() override { source_->Terminate(); }
    bool IsTerminated() const override { return source_->IsTerminated(); }
    void ReleaseInternalData() override;
    boost::intrusive_ptr<IDataVideo> Read() override;
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override {
        return source_->GetFormatCodec();
    }

private:
    long long position_ = 0;
    const long long duration_;
    const boost::intrusive_ptr<IStreamVideo> source_;
};

}  // namespace Korvel::Proc
