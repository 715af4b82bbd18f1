#pragma once

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/FilterStream.h>
#include <engine/filters/AudioBlocks.h>

#include <utility>

namespace Korvel::FF {

// Ends a stream at a duration (microseconds): data that starts at or after
// it ends the stream, data that crosses it is cut (a frame's duration, a
// block's samples). Audio keeps the duration's samples rounded to the
// nearest, counted from the stream's start. I is Proc::IStreamVideo or
// Proc::IStreamAudio.
template <class I>
class DurationTrimmer final : public Proc::FilterStream<I> {
public:
    using typename Proc::FilterStream<I>::Data;

    DurationTrimmer(boost::intrusive_ptr<I> source, long long duration);

    long long GetDuration() const override;
    long long GetPosition() override;
    void RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) override;
    void DoSeek() override;
    void ReleaseInternalData() override;
    boost::intrusive_ptr<Data> Read() override;

private:
    const long long duration_;
    long long seekTo_ = 0;
    bool ended_ = false;
    // Audio only.
    SampleCounter samples_;
};

}  // namespace Korvel::FF
