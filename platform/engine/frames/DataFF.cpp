#include "engine/frames/DataAudioFF.h"
#include "engine/frames/DataVideoFF.h"

#include "engine/ProcException.h"
#include "engine/ff/AudioFrame.h"
#include "engine/ff/Codes.h"
#include "engine/ff/FFError.h"
#include "engine/frames/FramePools.h"

extern "C" {
#include <libavutil/pixdesc.h>
#include <libavutil/samplefmt.h>
}

#include <limits>
#include <stdexcept>
#include <utility>

namespace Korvel::Proc {

boost::intrusive_ptr<DataVideoFF> DataVideoFF::Wrap(FF::FramePtr frame, long long time, long long duration) {
    return new DataVideoFF(std::move(frame), time, duration);
}

DataVideoFF::DataVideoFF(FF::FramePtr frame, long long time, long long duration)
    : frame_(std::move(frame)), time_(time), duration_(duration) {}

boost::intrusive_ptr<DataVideoFF> DataVideoFF::Create(PixFmt format, const Conf::FrameInfo& info) {
    const AVPixelFormat pixels = FF::AVPixelFormatOf(format);
    constexpr auto largest = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    if (pixels == AV_PIX_FMT_NONE || info.width == 0 || info.height == 0 || info.width > largest ||
        info.height > largest)
        throw std::invalid_argument("DataVideoFF");
    AVRational aspect{1, 1};
    if (info.aspectNum > 0 && info.aspectDen > 0 && info.aspectNum <= largest && info.aspectDen <= largest)
        aspect = AVRational{static_cast<int>(info.aspectNum), static_cast<int>(info.aspectDen)};
    FF::FramePtr frame;
    try {
        frame = FF::NewPooledFrame(pixels, static_cast<int>(info.width), static_cast<int>(info.height), aspect);
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("DataVideoFF");
    }
    return Wrap(std::move(frame), 0, 0);
}

boost::intrusive_ptr<IDataVideo> DataVideoFF::RetimedCopy(long long time, long long duration) const {
    FF::FramePtr copy(av_frame_clone(frame_.get()));
    if (!copy)
        KORVEL_THROW_PROC(ProcException(), TE_OUT_OF_MEMORY, "Can not copy a frame");
    return Rewrap(std::move(copy), time, duration);
}

boost::intrusive_ptr<DataVideoFF> DataVideoFF::Rewrap(FF::FramePtr frame, long long time, long long duration) const {
    return Wrap(std::move(frame), time, duration);
}

PixFmt DataVideoFF::GetPixelFormat() const { return FF::PixFmtCode(static_cast<AVPixelFormat>(frame_->format)); }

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

boost::intrusive_ptr<IDataAudio> IDataAudio::Copy(int) const {
    KORVEL_THROW(FilterException(), "Method not implemented");
}

boost::intrusive_ptr<DataAudioFF> DataAudioFF::CreateBySampleCount(const Conf::SampleInfo& info, int count) {
    AVChannelLayout layout{};
    if (const auto* row = Conf::LayoutRecord::Find(static_cast<Conf::ChannelLayout>(info.layout)))
        av_channel_layout_from_mask(&layout, row->mask);
    else
        av_channel_layout_default(&layout, 1);
    FF::FramePtr frame = FF::AllocateSamples(FF::AVSampleFormatOf(static_cast<Conf::SampleFormats>(info.format)),
                                             info.sampleRate, layout, count);
    av_channel_layout_uninit(&layout);
    av_samples_set_silence(frame->extended_data, 0, count, frame->ch_layout.nb_channels,
                           static_cast<AVSampleFormat>(frame->format));
    return Wrap(std::move(frame), 0);
}

boost::intrusive_ptr<IDataAudio> DataAudioFF::Copy(int deep) const {
    FF::FramePtr copy;
    if (deep) {
        copy = FF::AllocateSamples(static_cast<AVSampleFormat>(frame_->format), frame_->sample_rate,
                                   frame_->ch_layout, frame_->nb_samples);
        if (const int error = av_frame_copy(copy.get(), frame_.get()); error < 0)
            FF::ThrowError(error, "Can not copy an audio frame");
        av_frame_copy_props(copy.get(), frame_.get());
    } else {
        copy.reset(av_frame_clone(frame_.get()));
        if (!copy)
            FF::ThrowError(AVERROR(ENOMEM), "Can not copy an audio frame");
    }
    boost::intrusive_ptr<DataAudioFF> data = Wrap(std::move(copy), time_);
    data->duration_ = duration_;
    return data;
}

boost::intrusive_ptr<DataAudioFF> DataAudioFF::Wrap(FF::FramePtr frame, long long time) {
    return new DataAudioFF(std::move(frame), time);
}

DataAudioFF::DataAudioFF(FF::FramePtr frame, long long time)
    : frame_(std::move(frame)), time_(time), duration_(samplesDuration(frame_->nb_samples, frame_->sample_rate)) {}

bool DataAudioFF::Refill(int count) {
    const auto format = static_cast<AVSampleFormat>(frame_->format);
    const int channels = frame_->ch_layout.nb_channels;
    const int unit = av_get_bytes_per_sample(format) * (av_sample_fmt_is_planar(format) ? 1 : channels);
    if (count < 0 || unit <= 0 || count > frame_->linesize[0] / unit || !av_frame_is_writable(frame_.get()))
        return false;
    frame_->nb_samples = count;
    duration_ = samplesDuration(count, frame_->sample_rate);
    return true;
}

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
