#pragma once

#include <engine/IStreamAudio.h>
#include <engine/SampleInfo.h>
#include <engine/StreamBase.h>

namespace Korvel::Proc {

// Silence in one sample format for a set duration, in blocks of BLOCK_SIZE
// samples (the last one shorter). All blocks share one buffer, which must
// not be written to.
class StreamEmptyAudio final : public StreamBase<IStreamAudio> {
public:
    static constexpr int BLOCK_SIZE = 1024;

    // Throws std::invalid_argument "StreamEmptyAudio" for a sample rate of 0
    // or less, a layout without channels or a negative duration.
    static boost::intrusive_ptr<IStreamAudio> Create(const Conf::SampleInfo& info, long long duration);

    long long GetDuration() const override { return duration_; }
    long long GetPosition() override;
    void RequestSeek(long long time, boost::intrusive_ptr<IStream> observer) override;
    void DoSeek() override { sample_ = seekSample_; }
    bool GetSeekResult() override { return true; }
    Core::Property GetStatistic() const override;
    void ReleaseInternalData() override { sample_ = 0; }
    boost::intrusive_ptr<IDataAudio> Read() override;
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override { return format_; }

private:
    StreamEmptyAudio(const Conf::SampleInfo& info, long long duration);

    long long timeOf(long long sample) const;

    const int rate_;
    const long long duration_;
    // Samples in the duration: those that start before its end.
    const long long samples_;
    const boost::intrusive_ptr<const Conf::IFormatCodecAudio> format_;
    const boost::intrusive_ptr<IDataAudio> silence_;
    long long sample_ = 0;
    long long seekSample_ = 0;
};

}  // namespace Korvel::Proc
