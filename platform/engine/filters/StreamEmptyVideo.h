#pragma once

#include <engine/FrameInfo.h>
#include <engine/IStreamVideo.h>
#include <engine/StreamBase.h>
#include <engine/ff/FFPtr.h>

#include <boost/rational.hpp>

namespace Korvel::Proc {

// Black video: opaque black 32-bit BGRA frames (QImage::Format_ARGB32 in
// memory) of one size at a constant rate for a set duration; the last frame
// is cut at the end. All frames share one picture buffer, which must not be
// written to.
class StreamEmptyVideo final : public StreamBase<IStreamVideo> {
public:
    // Throws std::invalid_argument "StreamEmptyVideo" for an empty frame
    // size, a rate of 0 or less or a negative duration (microseconds).
    static boost::intrusive_ptr<IStreamVideo> Create(const Conf::FrameInfo& frame,
                                                     const boost::rational<long long>& rate, long long duration);

    long long GetDuration() const override { return duration_; }
    long long GetPosition() override;
    void RequestSeek(long long time, boost::intrusive_ptr<IStream> observer) override;
    void DoSeek() override { frame_ = seekFrame_; }
    bool GetSeekResult() override { return true; }
    Core::Property GetStatistic() const override;
    void ReleaseInternalData() override { frame_ = 0; }
    boost::intrusive_ptr<IDataVideo> Read() override;
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override { return format_; }

private:
    StreamEmptyVideo(const Conf::FrameInfo& frame, const boost::rational<long long>& rate, long long duration);

    long long timeOf(long long frame) const;

    const boost::rational<long long> rate_;
    const long long duration_;
    const boost::intrusive_ptr<const Conf::IFormatCodecVideo> format_;
    FF::FramePtr black_;
    long long frame_ = 0;
    long long seekFrame_ = 0;
};

}  // namespace Korvel::Proc
