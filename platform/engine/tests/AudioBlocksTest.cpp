#include <engine/filters/AudioBlocks.h>
#include <engine/ff/AudioFrame.h>
#include <engine/frames/DataAudioFF.h>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Korvel::Proc::DataAudioFF;
using Korvel::Proc::IDataAudio;

// A 5.1 planar float block, channel c holding `values[c]` throughout. Its
// planes lie in one buffer out of order, with gaps that hold a value no
// channel has.
boost::intrusive_ptr<IDataAudio> scatteredSurround(const std::vector<float>& values, int count) {
    Korvel::FF::FramePtr frame(av_frame_alloc());
    frame->format = AV_SAMPLE_FMT_FLTP;
    frame->sample_rate = 48000;
    frame->nb_samples = count;
    av_channel_layout_default(&frame->ch_layout, 6);
    const std::size_t plane = static_cast<std::size_t>(count) * sizeof(float);
    frame->buf[0] = av_buffer_alloc(plane * 9);
    auto* all = reinterpret_cast<float*>(frame->buf[0]->data);
    std::fill(all, all + 9 * count, 0.9f);
    const int order[6] = {0, 1, 3, 7, 4, 6};
    for (int c = 0; c < 6; ++c) {
        frame->data[c] = frame->buf[0]->data + order[c] * plane;
        std::fill(all + order[c] * count, all + (order[c] + 1) * count, values[c]);
    }
    frame->extended_data = frame->data;
    frame->linesize[0] = static_cast<int>(plane);
    return DataAudioFF::Wrap(std::move(frame), 0);
}

TEST(AudioBlocksTest, LevelCountsEveryChannelThroughItsOwnPlane) {
    const std::vector<float> values = {0.1f, -0.2f, 0.3f, 0.15f, -0.25f, 0.05f};
    double squares = 0;
    for (const float v : values)
        squares += double(v) * v;
    const Korvel::Proc::AudioLevelInfo level = Korvel::FF::LevelOf(*scatteredSurround(values, 480));
    EXPECT_NEAR(level.peak, 0.3, 1e-6);
    EXPECT_NEAR(level.rms, std::sqrt(squares / 6), 1e-6);

    // Packed channels count alike.
    Korvel::Conf::SampleInfo stereo;
    stereo.Init(Korvel::Conf::SF_S16, 48000, Korvel::Conf::CL_STEREO);
    const auto packed = DataAudioFF::CreateBySampleCount(stereo, 100);
    auto* samples = reinterpret_cast<std::int16_t*>(packed->GetData(0));
    for (int i = 0; i < 100; ++i) {
        samples[2 * i] = 16384;
        samples[2 * i + 1] = -8192;
    }
    const Korvel::Proc::AudioLevelInfo packedLevel = Korvel::FF::LevelOf(*packed);
    EXPECT_NEAR(packedLevel.peak, 16384.0 / 32767, 1e-9);
    EXPECT_NEAR(packedLevel.rms, std::sqrt((std::pow(16384.0 / 32767, 2) + std::pow(8192.0 / 32767, 2)) / 2), 1e-9);
}

// Blocks of 1024 samples at 22050 Hz timed in whole milliseconds, as
// Matroska keeps them.
TEST(AudioBlocksTest, SampleCounterCountsOnOverRoundedTimesAndFollowsGaps) {
    Korvel::Conf::SampleInfo mono;
    mono.Init(Korvel::Conf::SF_S16, 22050, Korvel::Conf::CL_MONO);
    const auto blockAt = [&](long long sample) {
        const auto block = DataAudioFF::CreateBySampleCount(mono, 1024);
        block->SetTime((sample * 1000 + 11025) / 22050 * 1000);
        return block;
    };
    Korvel::FF::SampleCounter counter;
    for (long long sample = 0; sample < 30 * 1024; sample += 1024)
        ASSERT_EQ(counter.FirstOf(*blockAt(sample)), sample);
    // A second of silence left out of the stream.
    const long long after = 30 * 1024 + 22050;
    EXPECT_NEAR(counter.FirstOf(*blockAt(after)), after, 11);
    EXPECT_NEAR(counter.FirstOf(*blockAt(after + 1024)), after + 1024, 11);
    counter.Reset();
    const long long sought = 5 * 1024;
    EXPECT_NEAR(counter.FirstOf(*blockAt(sought)), sought, 11);
}

// Three planar channels in an order the engine has no layout for, channel
// c holding 100c + i at sample i.
boost::intrusive_ptr<IDataAudio> unnamedChannels(int count) {
    AVChannelLayout layout{};
    layout.order = AV_CHANNEL_ORDER_UNSPEC;
    layout.nb_channels = 3;
    Korvel::FF::FramePtr frame = Korvel::FF::AllocateSamples(AV_SAMPLE_FMT_FLTP, 48000, layout, count);
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < count; ++i)
            reinterpret_cast<float*>(frame->extended_data[c])[i] = static_cast<float>(100 * c + i);
    return DataAudioFF::Wrap(std::move(frame), 0);
}

TEST(AudioBlocksTest, SlicesAndReversalsKeepEveryChannelOfALayoutTheEngineDoesNotName) {
    const auto block = unnamedChannels(8);
    const auto slice = Korvel::FF::SliceSamples(*block, 2, 5);
    const auto reversed = Korvel::FF::ReversedSamples(*block);
    ASSERT_EQ(slice->GetPlaneCount(), 3);
    ASSERT_EQ(reversed->GetPlaneCount(), 3);
    ASSERT_EQ(slice->GetSampleCount(), 5);
    for (int c = 0; c < 3; ++c) {
        const auto* sliced = reinterpret_cast<const float*>(slice->GetData(c));
        const auto* back = reinterpret_cast<const float*>(reversed->GetData(c));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(sliced[i], 100 * c + 2 + i) << "channel " << c << " sample " << i;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(back[i], 100 * c + 7 - i) << "channel " << c << " sample " << i;
    }
}

}  // namespace
