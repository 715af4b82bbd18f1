#pragma once

#include <engine/audio/AudioRef.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {
class IDataAudio;
}

namespace Korvel::FF {

// Sample-level helpers over blocks of audio (Proc::IDataAudio).

// Numbers the samples of a stream's blocks from the stream's start. Block
// times may be rounded (Matroska keeps milliseconds) while sample counts are
// exact, so it counts on from the first block it is given, and goes by a
// block's time only where the two part by more than a millisecond: a gap in
// the stream, or another rate.
class SampleCounter {
public:
    // The number of the first sample of `block`, the next block of the stream.
    long long FirstOf(const Proc::IDataAudio& block);
    // The next block starts anew from its time, as after a seek.
    void Reset() { counting_ = false; }

private:
    long long next_ = 0;
    int rate_ = 0;
    bool counting_ = false;
};

// The samples of `block` that start before `time` (microseconds), from 0 to
// the block's count. Times are rounded to the microsecond, so a sample less
// than half a microsecond before `time` counts as starting at it.
int SamplesBefore(const Proc::IDataAudio& block, long long time);

// The samples of `block` that start inside [start, end): `block` itself
// shortened when it starts inside, otherwise a new block (SliceSamples)
// timed at the first kept sample, never before `start`. Null when none are.
boost::intrusive_ptr<Proc::IDataAudio> CutSamples(boost::intrusive_ptr<Proc::IDataAudio> block, long long start,
                                                  long long end);

// A new block holding `count` samples of `block` from sample `from`, timed
// at the first of them. The caller owns it.
boost::intrusive_ptr<Proc::IDataAudio> SliceSamples(const Proc::IDataAudio& block, int from, int count);

// A new block holding the samples of `block` last to first, at its time.
boost::intrusive_ptr<Proc::IDataAudio> ReversedSamples(const Proc::IDataAudio& block);

// `block` itself when its samples may be changed in place (an engine block
// whose buffers nobody else holds), otherwise a deep copy of it.
boost::intrusive_ptr<Proc::IDataAudio> WritableSamples(const boost::intrusive_ptr<Proc::IDataAudio>& block);

// A view of one plane of `block` as a packed single-plane buffer, for the
// sample algorithms.
Proc::AudioRef PlaneRef(const Proc::IDataAudio& block, int plane);

// The peak and RMS level of every sample of every channel of `block`, each
// plane read through its own pointer.
Proc::AudioLevelInfo LevelOf(const Proc::IDataAudio& block);

}  // namespace Korvel::FF
