#include "SignalStream.h"

#include "FilterChecks.h"

#include <engine/StreamBase.h>
#include <engine/core/Property.h>
#include <engine/formats/FormatDescription.h>

extern "C" {
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <utility>

namespace EngineTest {

namespace {

using Korvel::Conf::IFormatCodecAudio;

class Signal final : public Korvel::Proc::StreamBase<Korvel::Proc::IStreamAudio> {
public:
    Signal(const Korvel::Conf::SampleInfo& info, long long duration, std::function<double(int, long long)> value,
           int block)
        : info_(info),
          duration_(duration),
          samples_(av_rescale_rnd(duration, info.sampleRate, 1000000, AV_ROUND_UP)),
          value_(std::move(value)),
          block_(block) {
        Korvel::Core::Property tree(IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
        tree[IFormatCodecAudio::TAG_SAMPLE_RATE].SetInt64(info.sampleRate);
        tree[IFormatCodecAudio::TAG_LAYOUT].SetInt64(info.layout);
        tree[IFormatCodecAudio::TAG_SAMPLE_FORMAT].SetInt64(info.format);
        format_ = Korvel::Conf::FormatCodecAudioDescription::Create(std::move(tree), Korvel::Core::Property("Metadata"));
    }

    long long GetDuration() const override { return duration_; }
    long long GetPosition() override { return std::min(duration_, timeOf(next_)); }
    void RequestSeek(long long time, boost::intrusive_ptr<Korvel::Proc::IStream>) override { seekTo_ = time; }
    void DoSeek() override {
        next_ = std::min<long long>(samples_, av_rescale_rnd(std::max(0LL, seekTo_), info_.sampleRate, 1000000, AV_ROUND_DOWN));
    }
    bool GetSeekResult() override { return true; }
    void ReleaseInternalData() override { next_ = 0; }
    boost::intrusive_ptr<Korvel::Proc::IDataAudio> Read() override {
        if (next_ >= samples_)
            return nullptr;
        const int count = static_cast<int>(std::min<long long>(block_, samples_ - next_));
        auto block = MakeBlock(info_, count, value_, next_);
        block->SetTime(timeOf(next_));
        next_ += count;
        return block;
    }
    boost::intrusive_ptr<const IFormatCodecAudio> GetFormatCodec() const override { return format_; }

private:
    long long timeOf(long long sample) const { return av_rescale(sample, 1000000, info_.sampleRate); }

    const Korvel::Conf::SampleInfo info_;
    const long long duration_;
    const long long samples_;
    const std::function<double(int, long long)> value_;
    const int block_;
    boost::intrusive_ptr<const IFormatCodecAudio> format_;
    long long next_ = 0;
    long long seekTo_ = 0;
};

}  // namespace

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> SignalStream(const Korvel::Conf::SampleInfo& info, long long duration,
                                                              std::function<double(int, long long)> value, int block) {
    return new Signal(info, duration, std::move(value), block);
}

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> LevelStream(const Korvel::Conf::SampleInfo& info, long long duration,
                                                             double level, int block) {
    return SignalStream(info, duration, [level](int, long long) { return level; }, block);
}

}  // namespace EngineTest
