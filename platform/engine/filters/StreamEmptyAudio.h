#pragma once

#include <engine/IStreamAudio.h>
#include <engine/SampleInfo.h>
#include <engine/StreamBase.h>

namespace Korvel::Proc {

// Silence in one sample format for a set duration, in blocks of a set
// length (BLOCK_SIZE unless given; the last one shorter), its times running
// from a start time (0 unless given). All blocks share one buffer, which
// must not be written to.
class StreamEmptyAudio final : public StreamBase<IStreamAudio> {
public:
    static constexpr int BLOCK_SIZE = 1024;

    // Throws std::invalid_argument "StreamEmptyAudio" for a sample rate of 0
    // or less, a layout without channels, a negative duration or a block
    // length of 0 or less.
    static boost::intrusive_ptr<IStreamAudio> Create(const Conf::SampleInfo& info, long long duration,
                                                     int blockLength = BLOCK_SIZE, long long startTime = 0);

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
    StreamEmptyAudio(const Conf::SampleInfo& info, long long duration, int blockLength, long long startTime);

    long long timeOf(long long sample) const;

    const int rate_;
    const long long duration_;
    const int blockLength_;
    const long long startTime_;
    // Samples in the duration: those that start before its end.
    const long long samples_;
    const boost::intrusive_ptr<const Conf::IFormatCodecAudio> format_;
    const boost::intrusive_ptr<IDataAudio> silence_;
    long long sample_ = 0;
    long long seekSample_ = 0;
};

}  // namespace Korvel::Proc
