#pragma once

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/FilterStream.h>
#include <engine/SampleInfo.h>
#include <engine/filters/AudioBlocks.h>

#include <type_traits>
#include <utility>

namespace Korvel::FF {

// What a trimmed stream gives after its source: silence for audio, the
// source's last frame held for video.
class AudioTail {
public:
    using Stream = Proc::IStreamAudio;
    using Data = Proc::IDataAudio;

    // Where the source seeks for `time` (its start for a time before it): -1
    // when the source, `duration` long, has nothing there and only silence
    // follows.
    static long long SourceTarget(long long time, long long duration);
    // Starts again at `time`, after a seek (`seeking`) or from the start.
    void Restart(const Stream& source, long long time, bool seeking);
    // Cuts `block` to the samples before `end`; false when none are.
    bool Keep(boost::intrusive_ptr<Data>& block, long long end);
    // The next block of silence up to `end`, or null.
    boost::intrusive_ptr<Data> Fill(const Stream& source, long long end);
    // The time of the next sample of silence.
    long long FillTime() const;

private:
    void Describe(const Conf::SampleInfo& info);
    long long TimeOf(long long sample) const;

    SampleCounter samples_;
    Conf::SampleInfo info_;
    boost::intrusive_ptr<Data> silence_;
    // The next sample, counted from the stream's start.
    long long next_ = 0;
};

class VideoTail {
public:
    using Stream = Proc::IStreamVideo;
    using Data = Proc::IDataVideo;

    // The time itself inside the source (its start for a time before it),
    // else the source's last frame, to be held.
    static long long SourceTarget(long long time, long long duration);
    void Restart(const Stream& source, long long time, bool seeking);
    // Cuts `frame` to end at `end` at the latest; false when it starts at
    // `end` or later. A frame that ends before the time sought becomes null
    // (it is only kept to be held).
    bool Keep(boost::intrusive_ptr<Data>& frame, long long end);
    // The last frame held from its end to `end`, once; then null.
    boost::intrusive_ptr<Data> Fill(const Stream& source, long long end);
    long long FillTime() const { return held_ ? heldEnd_ : lastEnd_; }

private:
    boost::intrusive_ptr<Data> last_;
    long long lastEnd_ = 0;
    long long heldEnd_ = 0;
    long long seekTo_ = 0;
    bool held_ = false;
};

// Makes a stream last a set duration (microseconds). Data that starts at or
// after it ends the stream, data that crosses it is cut (a frame's
// duration, a block's samples; audio keeps the duration's samples rounded
// to the nearest, counted from the stream's start). A source that ends
// earlier is followed by silence in its own sample description (audio) or
// by its last frame, shown once more from its end to the duration (video; a
// source without any frame just ends). Data handed on is never changed in
// place. T is AudioTail or VideoTail.
template <class T>
class DurationTrimmer final : public Proc::FilterStream<typename T::Stream> {
public:
    using Data = typename T::Data;

    DurationTrimmer(boost::intrusive_ptr<typename T::Stream> source, long long duration);

    long long GetDuration() const override { return duration_; }
    long long GetPosition() override;
    void RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) override;
    void DoSeek() override;
    bool GetSeekResult() override;
    void ReleaseInternalData() override;
    boost::intrusive_ptr<Data> Read() override;

private:
    const long long duration_;
    T tail_;
    long long seekTo_ = 0;
    // The seek goes to the source (the time lies inside it).
    bool seekSource_ = false;
    // The source has nothing more to give: the tail follows.
    bool sourceDone_ = false;
    bool ended_ = false;
};

// The trimmer of stream kind I (Proc::IStreamAudio or Proc::IStreamVideo).
template <class I>
using DurationTrimmerOf = DurationTrimmer<std::conditional_t<std::is_same_v<I, Proc::IStreamAudio>, AudioTail, VideoTail>>;

}  // namespace Korvel::FF
