#pragma once

#include <engine/IDataAudio.h>
#include <engine/SampleInfo.h>
#include <engine/ff/FFPtr.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {

// A block of audio over an FFmpeg frame, whose buffers it shares by reference.
class DataAudioFF final : public IDataAudio {
public:
    // Takes the frame; `time` in microseconds. The duration follows from
    // the sample count and rate.
    static boost::intrusive_ptr<DataAudioFF> Wrap(FF::FramePtr frame, long long time);
    // A block of `count` silent samples in that format, at time 0.
    static boost::intrusive_ptr<DataAudioFF> CreateBySampleCount(const Conf::SampleInfo& info, int count);

    long long GetTime() const override { return time_; }
    void SetTime(long long time) override { time_ = time; }
    long long GetDuration() const override { return duration_; }
    void SetDuration(long long duration) override { duration_ = duration; }

    int GetSampleCount() const override { return frame_->nb_samples; }
    void SetSampleCount(int count) override;
    int GetSampleRate() const override { return frame_->sample_rate; }
    int GetChannelLayout() const override;
    int GetSampleFormat() const override;
    int GetPlaneCount() const override;
    std::uint8_t* GetData(int plane) const override;
    boost::intrusive_ptr<IDataAudio> Copy(int deep) const override;

    const AVFrame& GetAVFrame() const { return *frame_; }
    // Makes the block `count` samples long again in its own buffers, their
    // contents kept: false, changing nothing, when another frame shares them
    // or they are too small.
    bool Refill(int count);

private:
    DataAudioFF(FF::FramePtr frame, long long time);

    FF::FramePtr frame_;
    long long time_;
    long long duration_;
};

}  // namespace Korvel::Proc
