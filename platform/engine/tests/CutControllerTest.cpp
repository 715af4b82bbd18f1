#include "FilterChecks.h"
#include "Streams.h"

#include <engine/IFilterFactory.h>
#include <engine/SettingsFilterCutController.h>
#include <engine/compose/ISmartMapVideo.h>

#include <gtest/gtest.h>

#include <limits>

namespace {

using EngineTest::AudioDecoder;
using EngineTest::Filters;
using EngineTest::Picture;
using EngineTest::ReadPictures;
using EngineTest::ReadSamples;
using EngineTest::SeekTo;
using EngineTest::VideoDecoder;
using Korvel::Proc::ImplNames::DEFAULT;
using Settings = Korvel::Proc::SettingsFilterCutController;

constexpr long long SMALLEST = std::numeric_limits<long long>::min();
constexpr long long ENDLESS = std::numeric_limits<long long>::max();

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> cutVideo(const Settings& settings) {
    return Filters().CreateCutControllerVideo(settings, DEFAULT)->Connect(VideoDecoder("h264_aac.mp4"));
}

TEST(SettingsFilterCutControllerTest, IntervalsOverrideEarlierOnesAndGiveTheKeptParts) {
    const Settings cut(500000, 1500000, SMALLEST, false);
    const std::vector<Settings::Interval> added{{0, Settings::MAX_TIME, SMALLEST, true},
                                                {500000, 1500000, SMALLEST, false}};
    EXPECT_EQ(cut.GetIntervals(), added);
    const std::vector<Settings::Interval> optimized{{0, 500000, SMALLEST, true},
                                                    {500000, 1500000, SMALLEST, false},
                                                    {1500000, Settings::MAX_TIME, SMALLEST, true}};
    EXPECT_EQ(cut.GetOptimizedIntervals(), optimized);
    EXPECT_EQ(cut.GetKeptParts(), (std::vector<Settings::Part>{{500000, 1500000}, {Settings::MAX_TIME, ENDLESS}}));

    EXPECT_EQ(Settings().GetKeptParts(), (std::vector<Settings::Part>{{0, ENDLESS}}));
    EXPECT_EQ(Settings(700, 500, SMALLEST, false).GetKeptParts(),
              (std::vector<Settings::Part>{{Settings::MAX_TIME, ENDLESS}}));

    Settings twoHoles;
    twoHoles.AddInterval({100, 200, 0, true});
    twoHoles.AddInterval({150, 300, 0, true});
    twoHoles.AddInterval({180, 190, 0, false});
    twoHoles.AddInterval({400, 400, 0, true});
    EXPECT_EQ(twoHoles.GetOptimizedIntervals(),
              (std::vector<Settings::Interval>{{100, 180, 0, true}, {180, 190, 0, false}, {190, 300, 0, true}}));
    EXPECT_EQ(twoHoles.GetKeptParts(), (std::vector<Settings::Part>{{0, 100}, {180, 190}, {300, ENDLESS}}));

    const auto copy = cut.Clone();
    EXPECT_STREQ(copy->GetClassId(), Settings::CLASS_ID);
    EXPECT_EQ(dynamic_cast<const Settings&>(*copy).GetOptimizedIntervals(), optimized);
}

TEST(CutControllerTest, VideoKeepsThePartFromTimeZeroToTheFrame) {
    const std::vector<Picture> source = ReadPictures(*VideoDecoder("h264_aac.mp4"));
    ASSERT_EQ(source.size(), 50u);
    const struct {
        long long start;
        long long end;
        std::size_t firstFrame;
        std::size_t frames;
        long long firstDuration;
        long long lastDuration;
    } cases[] = {{500000, 1500000, 12, 26, 20000, 20000}, {0, 1000000, 0, 25, 40000, 40000},
                 {1000000, 2000000, 25, 25, 40000, 40000}, {510000, 530000, 12, 2, 10000, 10000},
                 {1960000, 5000000, 49, 1, 40000, 40000},  {400000, 410000, 10, 1, 10000, 10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
        const auto stream = cutVideo(Settings(c.start, c.end, SMALLEST, false));
        const long long duration = std::min(c.end, 2000000LL) - c.start;
        EXPECT_EQ(stream->GetDuration(), duration);
        const std::vector<Picture> frames = ReadPictures(*stream);
        ASSERT_EQ(frames.size(), c.frames);
        EXPECT_EQ(frames.front().time, 0);
        EXPECT_EQ(frames.front().duration, c.firstDuration);
        EXPECT_EQ(frames.back().duration, c.lastDuration);
        EXPECT_EQ(frames.back().time + frames.back().duration, duration);
        for (std::size_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ(frames[i].hash, source[c.firstFrame + i].hash) << "frame " << i;
        EXPECT_EQ(stream->GetPosition(), duration);
    }
}

TEST(CutControllerTest, SeeksInsideTheKeptPart) {
    const std::vector<Picture> source = ReadPictures(*VideoDecoder("h264_aac.mp4"));
    const auto stream = cutVideo(Settings(500000, 1500000, SMALLEST, false));
    // Output t is source t + 500 ms; the first output frame is cut to 20 ms.
    const struct {
        long long target;
        long long time;
        std::size_t sourceFrame;
    } cases[] = {{200000, 180000, 17}, {0, 0, 12}, {10000, 0, 12}, {20000, 20000, 13}, {999999, 980000, 37}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_TRUE(SeekTo(*stream, c.target));
        EXPECT_EQ(stream->GetPosition(), c.target);
        const auto frame = stream->Read();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetTime(), c.time);
        EXPECT_EQ(EngineTest::PictureHash(*frame), source[c.sourceFrame].hash);
    }
    SeekTo(*stream, 1000000);
    EXPECT_FALSE(stream->Read());
    SeekTo(*stream, 0);
    EXPECT_EQ(ReadPictures(*stream).size(), 26u);
}

TEST(CutControllerTest, KeptPartsFollowEachOther) {
    const std::vector<Picture> source = ReadPictures(*VideoDecoder("h264_aac.mp4"));
    Settings settings;
    settings.AddInterval({400000, 1200000, SMALLEST, true});
    const auto stream = cutVideo(settings);
    EXPECT_EQ(stream->GetDuration(), 1200000);
    const std::vector<Picture> frames = ReadPictures(*stream);
    ASSERT_EQ(frames.size(), 30u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].time, static_cast<long long>(i) * 40000);
        EXPECT_EQ(frames[i].hash, source[i < 10 ? i : i + 20].hash) << "frame " << i;
    }
    SeekTo(*stream, 420000);
    const auto frame = stream->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetTime(), 400000);
    EXPECT_EQ(EngineTest::PictureHash(*frame), source[30].hash);
}

TEST(CutControllerTest, NewSettingsReachTheConnectedStream) {
    const auto controller = Filters().CreateCutControllerVideo(Settings(), DEFAULT);
    EXPECT_FALSE(controller->Connect(nullptr));
    const auto stream = controller->Connect(VideoDecoder("h264_aac.mp4"));
    EXPECT_EQ(stream->GetDuration(), 2000000);
    ASSERT_TRUE(stream->Read());
    controller->SetSettings(Settings(1000000, 1400000, SMALLEST, false));
    EXPECT_EQ(stream->GetDuration(), 400000);
    EXPECT_EQ(stream->GetPosition(), 0);
    const std::vector<Picture> frames = ReadPictures(*stream);
    ASSERT_EQ(frames.size(), 10u);
    EXPECT_EQ(frames.front().hash, ReadPictures(*VideoDecoder("h264_aac.mp4"))[25].hash);

    // An end before the start keeps nothing.
    controller->SetSettings(Settings(700000, 500000, SMALLEST, false));
    EXPECT_EQ(stream->GetDuration(), 0);
    EXPECT_FALSE(stream->Read());
}

TEST(CutControllerTest, AudioKeepsExactlyTheSamplesOfThePart) {
    const std::vector<double> source = ReadSamples(*AudioDecoder("tone.wav", 0));
    ASSERT_EQ(source.size(), 48000u);
    const struct {
        long long start;
        long long end;
        std::size_t from;
        std::size_t count;
    } cases[] = {{250000, 750000, 12000, 24000}, {0, 333333, 0, 16000}, {333333, 1000000, 16000, 32000},
                 {10, 30, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
        const auto stream = Filters()
                                .CreateCutControllerAudio(Settings(c.start, c.end, SMALLEST, false), DEFAULT)
                                ->Connect(AudioDecoder("tone.wav", 0));
        std::vector<EngineTest::Block> blocks;
        const std::vector<double> samples = ReadSamples(*stream, &blocks);
        ASSERT_EQ(samples.size(), c.count);
        EXPECT_TRUE(std::equal(samples.begin(), samples.end(), source.begin() + c.from));
        ASSERT_FALSE(blocks.empty());
        // The first kept sample starts up to a sample after the cut's start.
        EXPECT_NEAR(blocks.front().time, c.from * 1e6 / 48000 - c.start, 1);
        EXPECT_NEAR(blocks.back().time + blocks.back().duration, c.end - c.start, 21);

        // After a seek the samples go on from the target's.
        const long long target = (c.end - c.start) / 2;
        EXPECT_TRUE(SeekTo(*stream, target));
        blocks.clear();
        const std::vector<double> rest = ReadSamples(*stream, &blocks);
        ASSERT_FALSE(blocks.empty());
        // The block holding the target, or the first sample after it.
        EXPECT_LE(blocks.front().time, target + 21);
        const std::size_t skipped = samples.size() - rest.size();
        EXPECT_NEAR(static_cast<double>(skipped), target * 48000 / 1e6, 2048);
        EXPECT_TRUE(std::equal(rest.begin(), rest.end(), samples.begin() + skipped));
    }
}

// An empty source (an empty smart map) stays empty whatever the window.
TEST(CutControllerTest, KeepsNothingOfAnEmptySource) {
    const auto map = Filters().CreateSmartMapVideo(DEFAULT);
    for (const Settings& settings : {Settings(), Settings(0, 0, SMALLEST, false), Settings(0, 1000000, SMALLEST, false)}) {
        const auto stream = Filters().CreateCutControllerVideo(settings, DEFAULT)->Connect(map);
        EXPECT_EQ(stream->GetDuration(), 0);
        EXPECT_FALSE(stream->Read());
    }
}

}  // namespace
