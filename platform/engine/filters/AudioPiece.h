#pragma once

#include <engine/IStreamAudio.h>
#include <engine/StreamBase.h>
#include <engine/core/Property.h>

namespace Korvel::FF {

// Hands out the source's samples in blocks of one duration, in the source's
// own format: block k holds the samples from k to k + 1 durations after the
// first read (the last block may be shorter).
class AudioPiece final : public Proc::StreamBase<Proc::IStreamAudio> {
public:
    // `pieceDuration` in microseconds, above 0.
    AudioPiece(boost::intrusive_ptr<Proc::IStreamAudio> source, long long pieceDuration);

    long long GetDuration() const override { return source_->GetDuration(); }
    long long GetPosition() override;
    void RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) override;
    void DoSeek() override;
    bool GetSeekResult() override { return source_->GetSeekResult(); }
    Core::Property GetStatistic() const override { return source_->GetStatistic(); }
    void ReleaseInternalData() override;
    boost::intrusive_ptr<Proc::IDataAudio> Read() override;
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override {
        return source_->GetFormatCodec();
    }

private:
    void restart();

    const boost::intrusive_ptr<Proc::IStreamAudio> source_;
    const long long pieceDuration_;
    // The source block being cut and the samples of it already handed out.
    boost::intrusive_ptr<Proc::IDataAudio> current_;
    int used_ = 0;
    // Time of the first sample and samples handed out since.
    long long start_ = 0;
    long long samplesOut_ = 0;
    long long pieces_ = 0;
    bool started_ = false;
};

}  // namespace Korvel::FF
