#pragma once

#include <engine/IDataVideo.h>
#include <engine/ff/FFPtr.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {

// A video frame over an FFmpeg frame, whose buffers it shares by reference.
// Classes of frames that the engine treats alike but its consumers tell
// apart (uploaded frames) derive from it and make their kind in Rewrap.
class DataVideoFF : public IDataVideo {
public:
    // Takes the frame; `time` and `duration` in microseconds.
    static boost::intrusive_ptr<DataVideoFF> Wrap(FF::FramePtr frame, long long time, long long duration);
    // A new frame of that format and size, its buffer from a pool (see
    // FF::NewPooledFrame), pixels undefined, at time 0 with duration 0. A
    // pixel aspect with a zero term is taken as square. Throws
    // std::invalid_argument "DataVideoFF" for a code without a format or
    // an empty or too large size.
    static boost::intrusive_ptr<DataVideoFF> Create(PixFmt format, const Conf::FrameInfo& info);

    long long GetTime() const override { return time_; }
    void SetTime(long long time) override { time_ = time; }
    long long GetDuration() const override { return duration_; }
    void SetDuration(long long duration) override { duration_ = duration; }

    PixFmt GetPixelFormat() const override;
    Conf::FrameInfo GetFrameInfo() const override;
    int GetPlaneCount() const override;
    std::uint8_t* GetData(int plane) const override;
    int GetStride(int plane) const override;
    boost::intrusive_ptr<IDataVideo> RetimedCopy(long long time, long long duration) const override;

    // A frame of this one's class over other pixels, for the engine's steps
    // that copy or convert frames; takes the frame.
    virtual boost::intrusive_ptr<DataVideoFF> Rewrap(FF::FramePtr frame, long long time, long long duration) const;

    // The frame inside, for the engine's own filters.
    const AVFrame& GetAVFrame() const { return *frame_; }

protected:
    DataVideoFF(FF::FramePtr frame, long long time, long long duration);
    ~DataVideoFF() override = default;

private:
    FF::FramePtr frame_;
    long long time_;
    long long duration_;
};

}  // namespace Korvel::Proc
