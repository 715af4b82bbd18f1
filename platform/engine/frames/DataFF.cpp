#include "engine/frames/DataAudioFF.h"
#include "engine/frames/DataVideoFF.h"

#include "engine/ff/Codes.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <utility>

namespace Korvel::Proc {

boost::intrusive_ptr<DataVideoFF> DataVideoFF::Wrap(FF::FramePtr frame, long long time, long long duration) {
    return new DataVideoFF(std::move(frame), time, duration);
}

DataVideoFF::DataVideoFF(FF::FramePtr frame, long long time, long long duration)
    : frame_(std::move(frame)), time_(time), duration_(duration) {}

Conf::FrameInfo DataVideoFF::GetFrameInfo() const {
    Conf::FrameInfo info;
    info.width = static_cast<std::uint32_t>(frame_->width);
    info.height = static_cast<std::uint32_t>(frame_->height);
    if (frame_->sample_aspect_ratio.num > 0 && frame_->sample_aspect_ratio.den > 0) {
        info.aspectNum = static_cast<std::uint32_t>(frame_->sample_aspect_ratio.num);
        info.aspectDen = static_cast<std::uint32_t>(frame_->sample_aspect_ratio.den);
    }
    return info;
}

int DataVideoFF::GetPlaneCount() const {
    const int count = av_pix_fmt_count_planes(static_cast<AVPixelFormat>(frame_->format));
    return count > 0 ? count : 0;
}

std::uint8_t* DataVideoFF::GetData(int plane) const {
    return plane >= 0 && plane < GetPlaneCount() ? frame_->data[plane] : nullptr;
}

int DataVideoFF::GetStride(int plane) const {
    return plane >= 0 && plane < GetPlaneCount() ? frame_->linesize[plane] : 0;
}

namespace {

long long samplesDuration(int count, int rate) { return rate > 0 ? av_rescale(count, AV_TIME_BASE, rate) : 0; }

}  // namespace

boost::intrusive_ptr<DataAudioFF> DataAudioFF::Wrap(FF::FramePtr frame, long long time) {
    return new DataAudioFF(std::move(frame), time);
}

DataAudioFF::DataAudioFF(FF::FramePtr frame, long long time)
    : frame_(std::move(frame)), time_(time), duration_(samplesDuration(frame_->nb_samples, frame_->sample_rate)) {}

void DataAudioFF::SetSampleCount(int count) {
    if (count < 0 || count >= frame_->nb_samples)
        return;
    frame_->nb_samples = count;
    duration_ = samplesDuration(count, frame_->sample_rate);
}

int DataAudioFF::GetChannelLayout() const { return FF::ChannelLayoutCode(frame_->ch_layout); }

int DataAudioFF::GetSampleFormat() const { return FF::SampleFormatCode(static_cast<AVSampleFormat>(frame_->format)); }

int DataAudioFF::GetPlaneCount() const {
    return av_sample_fmt_is_planar(static_cast<AVSampleFormat>(frame_->format)) ? frame_->ch_layout.nb_channels : 1;
}

std::uint8_t* DataAudioFF::GetData(int plane) const {
    return plane >= 0 && plane < GetPlaneCount() ? frame_->extended_data[plane] : nullptr;
}

}  // namespace Korvel::Proc
