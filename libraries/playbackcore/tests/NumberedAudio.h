#pragma once

#include <engine/IStreamAudio.h>
#include <engine/ProcException.h>
#include <engine/SampleInfo.h>
#include <engine/StreamBase.h>
#include <engine/core/Property.h>
#include <engine/formats/FormatDescription.h>
#include <engine/frames/DataAudioFF.h>

#include <algorithm>
#include <atomic>
#include <utility>

namespace PlayerTest {

// BLOCKS blocks of silence, BLOCK µs each, in 48 kHz stereo 16-bit (or the
// format given). Its duration may be declared longer than its data, as a
// stream whose data runs out early. A seek goes to the block that holds the
// target.
class NumberedAudio final : public Korvel::Proc::StreamBase<Korvel::Proc::IStreamAudio> {
public:
    static constexpr long long BLOCK = 20000;

    explicit NumberedAudio(int blocks, long long declaredDuration = -1,
                           Korvel::Conf::SampleInfo info = stereo16(48000))
        : blocks_(blocks), duration_(declaredDuration < 0 ? blocks * BLOCK : declaredDuration), info_(info) {
        using Format = Korvel::Conf::IFormatCodecAudio;
        Korvel::Core::Property tree(Format::TAG_FORMAT_CODEC_AUDIO);
        tree[Format::TAG_SAMPLE_RATE].SetInt64(info.sampleRate);
        tree[Format::TAG_LAYOUT].SetInt64(info.layout);
        tree[Format::TAG_SAMPLE_FORMAT].SetInt64(info.format);
        format_ = Korvel::Conf::FormatCodecAudioDescription::Create(std::move(tree), Korvel::Core::Property());
    }

    static Korvel::Conf::SampleInfo stereo16(int rate) {
        Korvel::Conf::SampleInfo info;
        info.Init(Korvel::Conf::SF_S16, rate, Korvel::Conf::CL_STEREO);
        return info;
    }

    long long GetDuration() const override { return duration_; }
    long long GetPosition() override { return next_ * BLOCK; }
    void RequestSeek(long long time, boost::intrusive_ptr<Korvel::Proc::IStream>) override { requested_ = time; }
    void DoSeek() override { next_ = static_cast<int>(std::clamp(requested_ / BLOCK, 0LL, static_cast<long long>(blocks_))); }
    bool GetSeekResult() override { return true; }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecAudio> GetFormatCodec() const override { return format_; }
    boost::intrusive_ptr<Korvel::Proc::IDataAudio> Read() override {
        const int index = next_;
        if (index >= blocks_)
            return nullptr;
        if (failReadsFrom >= 0 && index >= failReadsFrom)
            KORVEL_THROW(Korvel::Proc::FilterException(), "Read failed");
        boost::intrusive_ptr<Korvel::Proc::IDataAudio> block =
            Korvel::Proc::DataAudioFF::CreateBySampleCount(info_, static_cast<int>(info_.sampleRate * BLOCK / 1000000));
        block->SetTime(index * BLOCK);
        block->SetDuration(BLOCK);
        next_ = index + 1;
        return block;
    }

    // A read of this block or a later one throws; -1: none does.
    std::atomic<int> failReadsFrom{-1};

private:
    const int blocks_;
    const long long duration_;
    const Korvel::Conf::SampleInfo info_;
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecAudio> format_;
    long long requested_ = 0;
    std::atomic<int> next_{0};
};

}  // namespace PlayerTest
