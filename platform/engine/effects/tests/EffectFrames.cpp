#include "EffectFrames.h"

#include <engine/ff/FFPtr.h>
#include <engine/frames/BgraConverter.h>
#include <engine/frames/DataAudioFF.h>
#include <engine/frames/DataVideoFF.h>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace EffectTest {

using Korvel::Proc::DataAudioFF;
using Korvel::Proc::DataVideoFF;

std::ostream& operator<<(std::ostream& out, const Pixel& pixel) {
    return out << "(b " << int(pixel.b) << ", g " << int(pixel.g) << ", r " << int(pixel.r) << ", a " << int(pixel.a)
               << ")";
}

Pixel Marked(int x, int y) {
    return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255};
}

boost::intrusive_ptr<Korvel::Proc::IDataVideo> MakeFrame(int width, int height,
                                                         const std::function<Pixel(int x, int y)>& paint,
                                                         long long time, long long duration, int aspectNum,
                                                         int aspectDen) {
    Korvel::FF::FramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_BGRA;
    frame->width = width;
    frame->height = height;
    frame->sample_aspect_ratio = {aspectNum, aspectDen};
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        throw std::runtime_error("no frame buffer");
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Pixel pixel = paint(x, y);
            std::uint8_t* at = frame->data[0] + y * frame->linesize[0] + x * 4;
            at[0] = pixel.b;
            at[1] = pixel.g;
            at[2] = pixel.r;
            at[3] = pixel.a;
        }
    return DataVideoFF::Wrap(std::move(frame), time, duration);
}

boost::intrusive_ptr<Korvel::Proc::IDataVideo> Shared(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame) {
    const auto& data = dynamic_cast<const DataVideoFF&>(*frame);
    return DataVideoFF::Wrap(Korvel::FF::FramePtr(av_frame_clone(&data.GetAVFrame())), frame->GetTime(),
                             frame->GetDuration());
}

bool IsBgra(const Korvel::Proc::IDataVideo& frame) {
    const auto* data = dynamic_cast<const DataVideoFF*>(&frame);
    return data && data->GetAVFrame().format == AV_PIX_FMT_BGRA;
}

Pixel PixelAt(const Korvel::Proc::IDataVideo& frame, int x, int y) {
    EXPECT_TRUE(IsBgra(frame));
    const std::uint8_t* at = frame.GetData(0) + y * frame.GetStride(0) + x * 4;
    return {at[0], at[1], at[2], at[3]};
}

std::vector<Pixel> PixelsOf(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame) {
    const Korvel::Conf::FrameInfo info = frame->GetFrameInfo();
    const int stride = static_cast<int>(info.width) * 4;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stride) * info.height);
    Korvel::FF::BgraConverter().Convert(*frame, bytes.data(), stride);
    std::vector<Pixel> pixels;
    for (std::size_t at = 0; at < bytes.size(); at += 4)
        pixels.push_back({bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]});
    return pixels;
}

namespace {

// Where sample i of channel c lies in the block.
std::uint8_t* sampleAddress(const Korvel::Proc::IDataAudio& block, int channel, int i) {
    const auto& frame = dynamic_cast<const DataAudioFF&>(block).GetAVFrame();
    const auto format = static_cast<AVSampleFormat>(frame.format);
    const int size = av_get_bytes_per_sample(format);
    if (av_sample_fmt_is_planar(format))
        return frame.extended_data[channel] + i * size;
    return frame.extended_data[0] + (i * frame.ch_layout.nb_channels + channel) * size;
}

}  // namespace

boost::intrusive_ptr<Korvel::Proc::IDataAudio> MakeBlock(int format, int channels, int rate, int count,
                                                         long long time,
                                                         const std::function<double(int c, int i)>& value) {
    Korvel::FF::FramePtr frame(av_frame_alloc());
    frame->format = format;
    frame->sample_rate = rate;
    frame->nb_samples = count;
    av_channel_layout_default(&frame->ch_layout, channels);
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        throw std::runtime_error("no sample buffer");
    boost::intrusive_ptr<DataAudioFF> block = DataAudioFF::Wrap(std::move(frame), time);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < count; ++i) {
            std::uint8_t* at = sampleAddress(*block, c, i);
            const double v = value(c, i);
            switch (av_get_packed_sample_fmt(static_cast<AVSampleFormat>(format))) {
            case AV_SAMPLE_FMT_S16: {
                const auto s = static_cast<std::int16_t>(v);
                std::memcpy(at, &s, sizeof s);
                break;
            }
            case AV_SAMPLE_FMT_FLT: {
                const auto f = static_cast<float>(v);
                std::memcpy(at, &f, sizeof f);
                break;
            }
            default:
                throw std::invalid_argument("sample format of the tests");
            }
        }
    return block;
}

double SampleAt(const Korvel::Proc::IDataAudio& block, int channel, int i) {
    const std::uint8_t* at = sampleAddress(block, channel, i);
    const auto& frame = dynamic_cast<const DataAudioFF&>(block).GetAVFrame();
    if (av_get_packed_sample_fmt(static_cast<AVSampleFormat>(frame.format)) == AV_SAMPLE_FMT_S16) {
        std::int16_t s;
        std::memcpy(&s, at, sizeof s);
        return s;
    }
    float f;
    std::memcpy(&f, at, sizeof f);
    return f;
}

}  // namespace EffectTest
