#include <logic/Composition/EmptyStream.h>

#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>

#include <engine/IDataAudio.h>
#include <engine/IDataVideo.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/PixFmt.h>
#include <engine/SampleFormats.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

struct VideoCase {
    int width;
    int height;
    int rateN;
    int rateD;
    long long duration;
    int frames;
};

class EmptyVideo : public testing::TestWithParam<VideoCase> {};

// Every frame is opaque black at the format's size with square pixels, on
// the format's frame grid, and the frames end exactly at the duration.
TEST_P(EmptyVideo, GivesBlackFramesOfTheFormatForTheDuration) {
    const VideoCase c = GetParam();
    Media::Video format;
    format.width = c.width;
    format.height = c.height;
    format.frameRateN = c.rateN;
    format.frameRateD = c.rateD;
    format.aspectX = 4;
    format.aspectY = 3;
    const auto stream = EmptyStream::create(&format, c.duration);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->GetDuration(), c.duration);

    int count = 0;
    long long end = 0;
    while (const auto frame = stream->Read()) {
        const auto info = frame->GetFrameInfo();
        ASSERT_EQ(info.width, static_cast<std::uint32_t>(c.width));
        ASSERT_EQ(info.height, static_cast<std::uint32_t>(c.height));
        EXPECT_EQ(info.aspectNum, info.aspectDen);
        ASSERT_EQ(frame->GetPixelFormat(), Korvel::PF_YUV420P);
        const long long expected = count * 1'000'000LL * c.rateD / c.rateN;
        EXPECT_NEAR(frame->GetTime(), expected, 1) << "frame " << count;
        // Limited-range black: Y 16, chroma 128, at the corners too.
        const int lastRow = c.height - 1;
        EXPECT_EQ(frame->GetData(0)[0], 16);
        EXPECT_EQ(frame->GetData(0)[lastRow * frame->GetStride(0) + c.width - 1], 16);
        EXPECT_EQ(frame->GetData(1)[0], 128);
        EXPECT_EQ(frame->GetData(2)[(lastRow / 2) * frame->GetStride(2) + (c.width - 1) / 2], 128);
        end = frame->GetTime() + frame->GetDuration();
        ++count;
    }
    EXPECT_EQ(count, c.frames);
    EXPECT_EQ(end, c.duration);
}

INSTANTIATE_TEST_SUITE_P(Formats, EmptyVideo,
                         testing::Values(VideoCase{1920, 1080, 30000, 1001, 2'000'000, 60},
                                         VideoCase{1081, 1921, 25, 1, 1'000'000, 25},
                                         VideoCase{640, 360, 60, 1, 250'000, 15},
                                         VideoCase{1280, 720, 24000, 1001, 100'000, 3}));

TEST(EmptyVideo, SeeksToTheFrameThatHoldsTheTime) {
    Media::Video format;  // 1920 by 1080 at 30000/1001
    const auto stream = EmptyStream::create(&format, 10'000'000);
    stream->RequestSeek(5'000'000, nullptr);
    stream->DoSeek();
    ASSERT_TRUE(stream->GetSeekResult());
    const auto frame = stream->Read();
    ASSERT_TRUE(frame);
    EXPECT_LE(frame->GetTime(), 5'000'000);
    EXPECT_GT(frame->GetTime() + frame->GetDuration(), 5'000'000);
}

TEST(EmptyVideo, EngineRefusalsReachTheCaller) {
    Media::Video format;
    EXPECT_THROW(EmptyStream::create(&format, 0), std::invalid_argument);
    format.width = 0;
    EXPECT_THROW(EmptyStream::create(&format, 1'000'000), std::exception);
    format.width = 1920;
    format.frameRateD = 0;
    EXPECT_THROW(EmptyStream::create(&format, 1'000'000), std::exception);
}

struct AudioCase {
    int rate;
    int layout;
    int sampleFormat;
    long long duration;
    int block;
    long long samples;
};

class EmptyAudio : public testing::TestWithParam<AudioCase> {};

// Silence comes in blocks of a tenth of a second (the last one shorter) in
// the format's own description, and the samples add up to the duration.
TEST_P(EmptyAudio, GivesSilentBlocksOfATenthOfASecond) {
    const AudioCase c = GetParam();
    Media::Audio format;
    format.sampleRate = c.rate;
    format.channelLayout = c.layout;
    format.sampleFormat = c.sampleFormat;
    const auto stream = EmptyStream::create(&format, c.duration);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->GetDuration(), c.duration);

    long long samples = 0;
    while (const auto block = stream->Read()) {
        ASSERT_EQ(block->GetSampleRate(), c.rate);
        ASSERT_EQ(block->GetChannelLayout(), c.layout);
        ASSERT_EQ(block->GetSampleFormat(), c.sampleFormat);
        ASSERT_LE(block->GetSampleCount(), c.block);
        if (samples + block->GetSampleCount() < c.samples) {
            EXPECT_EQ(block->GetSampleCount(), c.block) << "at sample " << samples;
        }
        EXPECT_EQ(block->GetTime(), samples * 1'000'000 / c.rate);
        for (int plane = 0; plane < block->GetPlaneCount(); ++plane) {
            for (int i = 0; i < block->GetSampleCount(); ++i)
                ASSERT_EQ(block->GetData(plane)[i], 0);
        }
        samples += block->GetSampleCount();
    }
    EXPECT_EQ(samples, c.samples);
}

INSTANTIATE_TEST_SUITE_P(Formats, EmptyAudio,
                         testing::Values(AudioCase{44100, 2, Korvel::Conf::SF_S16, 2'000'000, 4410, 88200},
                                         AudioCase{22050, 2, Korvel::Conf::SF_S16, 1'000'000, 2205, 22050},
                                         AudioCase{48000, 1, Korvel::Conf::SF_FLTP, 1'050'000, 4800, 50400}));

TEST(EmptyAudio, ADurationOfZeroGivesNoSamples) {
    Media::Audio format;
    const auto stream = EmptyStream::create(&format, 0);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->GetDuration(), 0);
    EXPECT_FALSE(stream->Read());
}

}  // namespace
