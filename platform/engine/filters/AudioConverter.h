#pragma once

#include <engine/SampleInfo.h>

#include <boost/intrusive_ptr.hpp>

#include <memory>

namespace Korvel::Conf {
class IFormatCodecAudio;
}

namespace Korvel::Proc {
class IDataAudio;
}

namespace Korvel::FF {

// The sample description of an audio format.
Conf::SampleInfo SampleInfoOf(const Conf::IFormatCodecAudio& format);
// An audio format of the description `info`, without a codec.
boost::intrusive_ptr<const Conf::IFormatCodecAudio> FormatOf(const Conf::SampleInfo& info);
// Whether `block` is in the description `info`.
bool IsInDescription(const Proc::IDataAudio& block, const Conf::SampleInfo& info);

// Converts blocks of audio of any engine sample format, rate and layout to
// one target description (Conf::SampleInfo) with libswresample. Feed it the
// blocks of one stream in order; it keeps what the resampler holds back
// between blocks, so no sample is lost or doubled, and one run of input of
// n samples at rate r gives exactly round(n * target rate / r) samples once
// drained. The resampler is made for the first block and made again only
// when the input's description changes (the old one is drained first).
//
// Channels: a mono input goes to both front channels at full level when the
// target has no centre; every other change of layout takes libswresample's
// standard matrix (centre and surround at -3 dB, the low-frequency channel
// dropped, the whole scaled so that no output channel can exceed full scale).
//
// Output times follow the output samples from the time given to Reset (0 at
// first): a block of the run starts at start + samples before it / rate.
//
// Two ways to take samples out, which may be mixed:
// - Convert: one block in, what is ready out. A block already in the target
//   description, with nothing held back, comes back as the same object with
//   its own times (no copy).
// - Push, then Take: exactly the count asked for, from a queue. A block in
//   the target description with the count asked for is again handed on
//   without a copy of its samples.
//
// Output blocks come from a pool of buffers that grows to the largest block
// and is reused when the blocks are released; the queue and the resampler's
// buffers are kept between calls. Not thread-safe: one stream, one thread.
class AudioConverter {
public:
    // Throws std::invalid_argument "AudioConverter" for a target without a
    // known sample format, rate or channel layout.
    explicit AudioConverter(const Conf::SampleInfo& target);
    ~AudioConverter();
    AudioConverter(const AudioConverter&) = delete;
    AudioConverter& operator=(const AudioConverter&) = delete;

    const Conf::SampleInfo& GetTarget() const;
    // A new target; drops what is queued or held back and starts a new run
    // at the time the next sample would have had. Same target: no change.
    void SetTarget(const Conf::SampleInfo& target);
    // Drops what is queued or held back and starts a new run at `time`
    // (microseconds), e.g. after a seek.
    void Reset(long long time);

    // The samples of `block` and those held back before it, converted; null
    // when the resampler holds all of them back.
    boost::intrusive_ptr<Proc::IDataAudio> Convert(const boost::intrusive_ptr<Proc::IDataAudio>& block);
    // At the end of the input: what the resampler still holds, or null.
    boost::intrusive_ptr<Proc::IDataAudio> Flush();

    // Converts `block` into the queue.
    void Push(const boost::intrusive_ptr<Proc::IDataAudio>& block);
    // At the end of the input: what the resampler holds goes into the queue.
    void Drain();
    // Samples in the queue.
    int Queued() const;
    // The next `count` samples of the queue (fewer when fewer are queued),
    // timed on the run; null when none are queued or `count` is not positive.
    boost::intrusive_ptr<Proc::IDataAudio> Take(int count);
    // The time of the next sample handed out.
    long long GetTime() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace Korvel::FF
