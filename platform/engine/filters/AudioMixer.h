#pragma once

#include <engine/IFilterAudioMixer.h>
#include <engine/StreamBase.h>

#include <memory>

namespace Korvel::FF {

// The engine's audio mixer (Proc::IFilterAudioMixer). Blocks are aligned on
// multiples of BLOCK_SIZE samples from time 0 (the first block after a seek
// runs to the next multiple); the stream holds the samples that start
// before its duration. Inputs are positioned again at the mixer's position
// on the read after AddInput, RemoveInput or Refresh, and at once by a seek.
class AudioMixer final : public Proc::StreamBase<Proc::IFilterAudioMixer> {
public:
    static constexpr int BLOCK_SIZE = 1024;

    AudioMixer();
    ~AudioMixer() override;

    void AddInput(const boost::intrusive_ptr<Proc::IStreamAudio>& input, int level) override;
    void RemoveInput(const boost::intrusive_ptr<Proc::IStreamAudio>& input) override;
    void Refresh() override;

    long long GetDuration() const override;
    long long GetPosition() override;
    void RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) override;
    void DoSeek() override;
    bool GetSeekResult() override;
    Core::Property GetStatistic() const override;
    void ReleaseInternalData() override;
    boost::intrusive_ptr<Proc::IDataAudio> Read() override;
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace Korvel::FF
