#pragma once

#include <engine/FilterStream.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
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
// The graph is built at the first block and again after a seek or a change
// of the sample format. Blocks keep the source's sample format and rate;
// their times follow from the samples handed out since the last seek.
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

    const double speedUp_;
    std::unique_ptr<Graph> graph_;
    // Reused to pass blocks into the graph.
    FramePtr input_;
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
