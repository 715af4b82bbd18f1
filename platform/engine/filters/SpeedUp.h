#pragma once

#include <engine/FilterStream.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/audio/OnsetFinder.h>
#include <engine/ff/FFPtr.h>

#include <memory>

namespace Korvel::FF {

// Plays a video stream `speedUp` times as fast by retiming its frames:
// output time t shows source time t * speedUp. Every frame is kept.
class VideoSpeedUp final : public Proc::FilterStream<Proc::IStreamVideo> {
public:
    // `speedUp` above 0.
    VideoSpeedUp(boost::intrusive_ptr<Proc::IStreamVideo> source, double speedUp);

    long long GetDuration() const override;
    long long GetPosition() override;
    void RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) override;
    boost::intrusive_ptr<Proc::IDataVideo> Read() override;
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override { return format_; }

private:
    const double speedUp_;
    const boost::intrusive_ptr<const Conf::IFormatCodecVideo> format_;
};

// Plays an audio stream `speedUp` times as fast keeping its pitch, with
// FFmpeg's atempo filter (chained for factors beyond one filter's range).
// The filter moves onsets early, all but the first of a run, so each strong
// onset of the source starts a new run: the run before it is ended, fed
// its own last samples back and forth as long as its output falls short,
// and cut where its input ends, at the samples taken in since the last seek
// divided by the speed. So is the stream's end. Blocks keep the source's
// sample format and rate; their times follow from the samples handed out
// since the last seek.
class AudioSpeedUp final : public Proc::FilterStream<Proc::IStreamAudio> {
public:
    // `speedUp` above 0.
    AudioSpeedUp(boost::intrusive_ptr<Proc::IStreamAudio> source, double speedUp);
    ~AudioSpeedUp() override;

    long long GetDuration() const override;
    long long GetPosition() override;
    void RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) override;
    void DoSeek() override;
    void ReleaseInternalData() override;
    boost::intrusive_ptr<Proc::IDataAudio> Read() override;

private:
    struct Graph;

    void restart(long long time);
    // The next source block, without the samples before the source time of
    // the last seek.
    boost::intrusive_ptr<Proc::IDataAudio> readSource();
    void build(const AVFrame& frame);
    bool sameFormat(const AVFrame& frame) const;
    // Passes the first `count` samples of `frame` into the graph, built
    // when there is none.
    void feed(const AVFrame& frame, int count);
    // Ends the graph's input: its output is then cut at the output target.
    void endRun();
    // Feeds the graph more after its input has ended.
    void padRun();
    long long outputTarget() const;
    boost::intrusive_ptr<Proc::IDataAudio> handOut(FramePtr frame);

    const double speedUp_;
    std::unique_ptr<Graph> graph_;
    // The graph's input has ended.
    bool ending_ = false;
    // Reused to pass blocks into the graph.
    FramePtr input_;
    Proc::OnsetFinder onsets_;
    // The source samples that start the next run, from an onset on.
    boost::intrusive_ptr<Proc::IDataAudio> next_;
    long long seekTo_ = 0;
    // Source samples before this time are dropped; 0 once passed.
    long long sourceStart_ = 0;
    // Output time of the first sample since the last seek, and samples
    // taken in and handed out since.
    long long start_ = 0;
    long long samplesIn_ = 0;
    long long samplesOut_ = 0;
    int rate_ = 0;
    bool sourceEnded_ = false;
};

}  // namespace Korvel::FF
