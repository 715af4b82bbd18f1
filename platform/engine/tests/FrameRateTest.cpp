#include "FilterChecks.h"
#include "Streams.h"

#include <engine/IFilterFactory.h>
#include <engine/IFilterFrameRate.h>
#include <engine/SettingsFilterFrameRate.h>
#include <engine/compose/ISmartMapVideo.h>
#include <engine/core/Property.h>
#include <engine/streams/FrameStretch.h>

#include <gtest/gtest.h>

namespace {

using EngineTest::Filters;
using EngineTest::Picture;
using EngineTest::ReadPictures;
using EngineTest::SeekTo;
using EngineTest::VideoDecoder;
using Korvel::Proc::ImplNames::DEFAULT;

// "h264_aac.mp4": 50 frames of 40 ms.
constexpr long long SOURCE_FRAME = 40000;
constexpr long long SOURCE_DURATION = 2000000;

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> atRate(long long num, long long den) {
    return Filters().CreateFilter(VideoDecoder("h264_aac.mp4"),
                                  Korvel::Proc::SettingsFilterFrameRate(boost::rational<long long>(num, den)), DEFAULT);
}

struct RateCase {
    const char* name;
    long long num;
    long long den;
};

TEST(FrameRateTest, FramesFollowTheRateAndShowTheSourceFrameAtTheirStart) {
    const std::vector<Picture> source = ReadPictures(*VideoDecoder("h264_aac.mp4"));
    ASSERT_EQ(source.size(), 50u);
    const RateCase cases[] = {{"repeats 25 to 30", 30, 1}, {"drops 25 to 10", 10, 1}, {"NTSC", 30000, 1001},
                              {"same rate", 25, 1}};
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stream = atRate(c.num, c.den);
        ASSERT_TRUE(stream);
        EXPECT_EQ(stream->GetDuration(), SOURCE_DURATION);
        const Korvel::Core::Ratio fps =
            stream->GetFormatCodec()->GetProperties()[Korvel::Conf::IFormatCodecVideo::TAG_FPS].GetRatio();
        EXPECT_EQ(fps, (Korvel::Core::Ratio{c.num, c.den}));
        const std::vector<Picture> frames = ReadPictures(*stream);
        std::size_t n = 0;
        for (; n * 1000000 * c.den < static_cast<std::size_t>(SOURCE_DURATION * c.num); ++n) {
            ASSERT_LT(n, frames.size());
            const long long start = (n * 1000000 * c.den + c.num / 2) / c.num;
            const long long next = ((n + 1) * 1000000 * c.den + c.num / 2) / c.num;
            EXPECT_EQ(frames[n].time, start) << "frame " << n;
            EXPECT_EQ(frames[n].duration, std::min(next, SOURCE_DURATION) - start) << "frame " << n;
            EXPECT_EQ(frames[n].hash, source[start / SOURCE_FRAME].hash) << "frame " << n;
        }
        EXPECT_EQ(frames.size(), n);
        EXPECT_EQ(stream->GetPosition(), SOURCE_DURATION);
    }
}

TEST(FrameRateTest, SeekGoesToTheOutputFrameHoldingTheTime) {
    const std::vector<Picture> source = ReadPictures(*VideoDecoder("h264_aac.mp4"));
    const auto stream = atRate(30, 1);
    const struct {
        long long target;
        long long time;
    } cases[] = {{1000000, 1000000}, {1010000, 1000000}, {1033332, 1000000}, {1033333, 1033333},
                 {0, 0},             {1999999, 1966667}, {470000, 466667}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_TRUE(SeekTo(*stream, c.target));
        EXPECT_EQ(stream->GetPosition(), c.time);
        const auto frame = stream->Read();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetTime(), c.time);
        EXPECT_EQ(EngineTest::PictureHash(*frame), source[c.time / SOURCE_FRAME].hash);
    }
    SeekTo(*stream, SOURCE_DURATION);
    EXPECT_FALSE(stream->Read());
}

TEST(FrameRateTest, RepeatedFramesAreSeparateObjectsThatKeepTheirTimes) {
    const auto stream = atRate(50, 1);
    const auto first = stream->Read();
    const auto second = stream->Read();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->GetTime(), 0);
    EXPECT_EQ(second->GetTime(), 20000);
    EXPECT_EQ(EngineTest::PictureHash(*first), EngineTest::PictureHash(*second));
}

TEST(FrameRateTest, StretchedStillBecomesFramesAtTheRate) {
    const std::uint64_t still = EngineTest::PictureHash(*VideoDecoder("still.png")->Read());
    const auto stream = Filters().CreateFilter(
        Korvel::Proc::FrameStretch::Create(VideoDecoder("still.png"), 1000000),
        Korvel::Proc::SettingsFilterFrameRate(boost::rational<long long>(30)), DEFAULT);
    const std::vector<Picture> frames = ReadPictures(*stream);
    ASSERT_EQ(frames.size(), 30u);
    for (std::size_t n = 0; n < frames.size(); ++n) {
        EXPECT_EQ(frames[n].time, (static_cast<long long>(n) * 1000000 + 15) / 30) << "frame " << n;
        EXPECT_EQ(frames[n].hash, still) << "frame " << n;
    }
    EXPECT_EQ(frames.back().time + frames.back().duration, 1000000);
}

TEST(FrameRateTest, NewRatesApplyFromTheStartAndNoRatePassesTheFrames) {
    const std::vector<Picture> source = ReadPictures(*VideoDecoder("h264_aac.mp4"));
    const auto stream = Filters().CreateFilter(VideoDecoder("h264_aac.mp4"),
                                               Korvel::Proc::SettingsFilterFrameRate(), DEFAULT);
    const auto filter = boost::dynamic_pointer_cast<Korvel::Proc::IFilterFrameRate>(stream);
    ASSERT_TRUE(filter);
    const std::vector<Picture> passed = ReadPictures(*stream);
    ASSERT_EQ(passed.size(), source.size());
    for (std::size_t i = 0; i < passed.size(); ++i)
        EXPECT_EQ(passed[i].time, source[i].time);

    filter->SetSettings(Korvel::Proc::SettingsFilterFrameRate(boost::rational<long long>(10)));
    EXPECT_EQ(stream->GetFormatCodec()->GetProperties()[Korvel::Conf::IFormatCodecVideo::TAG_FPS].GetRatio(),
              (Korvel::Core::Ratio{10, 1}));
    const std::vector<Picture> slower = ReadPictures(*stream);
    ASSERT_EQ(slower.size(), 20u);
    EXPECT_EQ(slower[1].time, 100000);
    EXPECT_EQ(slower[1].hash, source[2].hash);
}

// A 25 fps clip at the rate of a 29.97 fps timeline, placed off the
// timeline's frame grid and resampled there, as the composition does: each
// output frame shows the source frame at its time, not one a frame earlier.
TEST(FrameRateTest, KeepingTheSourcesEdgesAClipPlacedOffTheGridShowsEachFrameFromItsStart) {
    const std::vector<Picture> source = ReadPictures(*VideoDecoder("h264_aac.mp4"));
    const boost::rational<long long> ntsc(30000, 1001);
    for (const bool keeps : {false, true}) {
        SCOPED_TRACE(keeps ? "keeping the edges" : "on the clip's own grid");
        Korvel::Proc::SettingsFilterFrameRate clipRate(ntsc);
        clipRate.keepsSourceEdges = keeps;
        const auto clip = Filters().CreateFilter(VideoDecoder("h264_aac.mp4"), clipRate, DEFAULT);
        // The clip's frames: contiguous, none longer than the rate's.
        const std::vector<Picture> pieces = ReadPictures(*clip);
        for (std::size_t i = 1; i < pieces.size(); ++i)
            ASSERT_EQ(pieces[i - 1].time + pieces[i - 1].duration, pieces[i].time) << "frame " << i;
        for (const Picture& piece : pieces)
            ASSERT_LE(piece.duration, 33367);

        // 0.4 of a timeline frame after the grid's first frame, as at 20 s.
        constexpr long long position = 13347;
        const auto map = Filters().CreateSmartMapVideo(DEFAULT);
        // The layer stays on the map while its handle lives.
        const auto layer = map->AddStream(Filters().CreateFilter(VideoDecoder("h264_aac.mp4"), clipRate, DEFAULT));
        layer->SetPosition(position);
        const auto timeline = Filters().CreateFilter(boost::intrusive_ptr<Korvel::Proc::IStreamVideo>(map),
                                                     Korvel::Proc::SettingsFilterFrameRate(ntsc), DEFAULT);
        int late = 0;
        ASSERT_TRUE(SeekTo(*timeline, 0));
        const std::vector<Picture> frames = ReadPictures(*timeline);
        ASSERT_GT(frames.size(), 50u);
        for (const Picture& frame : frames) {
            if (frame.time < position)
                continue;
            const std::size_t shown = static_cast<std::size_t>((frame.time - position) / SOURCE_FRAME);
            if (shown < source.size() && frame.hash != source[shown].hash)
                ++late;
        }
        if (keeps)
            EXPECT_EQ(late, 0);
        else
            EXPECT_GT(late, 0) << "the clip's own grid shows some frames late";
    }
}

TEST(FrameRateTest, SettingsCloneKeepTheRate) {
    const Korvel::Proc::SettingsFilterFrameRate rate(boost::rational<long long>(30000, 1001));
    const auto copy = rate.Clone();
    EXPECT_STREQ(copy->GetClassId(), Korvel::Proc::SettingsFilterFrameRate::CLASS_ID);
    EXPECT_EQ(dynamic_cast<const Korvel::Proc::SettingsFilterFrameRate&>(*copy).frameRate, rate.frameRate);
}

}  // namespace
