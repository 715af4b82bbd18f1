#include "FilterChecks.h"
#include "Streams.h"

#include <engine/FilterStream.h>
#include <engine/IFilterFactory.h>
#include <engine/SettingsFilterReverse.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

using EngineTest::AudioDecoder;
using EngineTest::Filters;
using EngineTest::Picture;
using EngineTest::ReadPictures;
using EngineTest::ReadSamples;
using EngineTest::SeekTo;
using EngineTest::VideoDecoder;
using Korvel::Proc::ImplNames::DEFAULT;

// Passes a video stream through, counting the seeks and the largest run of
// frames read between two seeks.
class SeekCounter final : public Korvel::Proc::FilterStream<Korvel::Proc::IStreamVideo> {
public:
    explicit SeekCounter(boost::intrusive_ptr<Korvel::Proc::IStreamVideo> source) : FilterStream(std::move(source)) {}

    void DoSeek() override {
        source_->DoSeek();
        ++seeks;
        run = 0;
    }
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override {
        longestRun = std::max(longestRun, ++run);
        return source_->Read();
    }

    int seeks = 0;
    int run = 0;
    int longestRun = 0;
};

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> reversed(const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& s,
                                                          int cacheSize) {
    return Filters().CreateFilter(s, Korvel::Proc::SettingsFilterReverse(true, cacheSize), DEFAULT);
}

TEST(ReverseTest, VideoComesLastFrameFirstAcrossKeyFrames) {
    const std::vector<Picture> source = ReadPictures(*VideoDecoder("h264_aac.mp4"));
    ASSERT_EQ(source.size(), 50u);
    // 12-frame groups with B-frames: chunks of 5 and 8 frames end inside
    // groups, the default chunk spans several.
    for (const int cacheSize : {5, 8, INT_MIN}) {
        SCOPED_TRACE(cacheSize);
        const boost::intrusive_ptr<SeekCounter> counter = new SeekCounter(VideoDecoder("h264_aac.mp4"));
        const auto stream = reversed(counter, cacheSize);
        EXPECT_EQ(stream->GetDuration(), 2000000);
        EXPECT_EQ(stream->GetPosition(), 0);
        const std::vector<Picture> frames = ReadPictures(*stream);
        ASSERT_EQ(frames.size(), source.size());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const Picture& original = source[source.size() - 1 - i];
            EXPECT_EQ(frames[i].hash, original.hash) << "frame " << i;
            EXPECT_EQ(frames[i].time, 2000000 - original.time - original.duration) << "frame " << i;
            EXPECT_EQ(frames[i].duration, original.duration) << "frame " << i;
        }
        // It works back in chunks, never decoding the whole stream at once.
        const int chunk = cacheSize > 0 ? cacheSize : Korvel::Proc::SettingsFilterReverse::DEFAULT_CACHE_SIZE;
        EXPECT_GE(counter->seeks, 50 / chunk);
        EXPECT_LT(counter->longestRun, 50);
        EXPECT_EQ(stream->GetPosition(), 2000000);
    }
}

TEST(ReverseTest, VideoSeekGivesTheFrameHoldingTheTime) {
    const std::vector<Picture> source = ReadPictures(*VideoDecoder("h264_aac.mp4"));
    const auto stream = reversed(VideoDecoder("h264_aac.mp4"), 6);
    // Output time t shows source time 2 s - t.
    const struct {
        long long target;
        long long time;
        std::size_t sourceFrame;
    } cases[] = {{1000000, 1000000, 24}, {1010000, 1000000, 24}, {0, 0, 49}, {1999999, 1960000, 0}, {30000, 0, 49}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        SeekTo(*stream, c.target);
        const auto frame = stream->Read();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetTime(), c.time);
        EXPECT_EQ(EngineTest::PictureHash(*frame), source[c.sourceFrame].hash);
        // The rest follows backwards to the start of the source.
        const std::vector<Picture> rest = ReadPictures(*stream);
        ASSERT_EQ(rest.size(), c.sourceFrame);
        if (!rest.empty()) {
            EXPECT_EQ(rest.back().hash, source.front().hash);
        }
    }
    SeekTo(*stream, 2000000);
    EXPECT_FALSE(stream->Read());
}

TEST(ReverseTest, AudioSamplesComeOutLastFirst) {
    const std::vector<double> source = ReadSamples(*AudioDecoder("tone.wav", 0));
    ASSERT_EQ(source.size(), 48000u);
    const auto stream =
        Filters().CreateFilter(AudioDecoder("tone.wav", 0), Korvel::Proc::SettingsFilterReverse(true, 4), DEFAULT);
    std::vector<EngineTest::Block> blocks;
    const std::vector<double> samples = ReadSamples(*stream, &blocks);
    ASSERT_EQ(samples.size(), source.size());
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), source.rbegin()));
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks.front().time, 0);
    for (std::size_t i = 1; i < blocks.size(); ++i)
        EXPECT_NEAR(blocks[i].time, blocks[i - 1].time + blocks[i - 1].duration, 1) << "block " << i;

    // From output 250 ms on: the samples before source 750 ms, last first.
    SeekTo(*stream, 250000);
    const std::vector<double> rest = ReadSamples(*stream);
    ASSERT_EQ(rest.size(), 36000u);
    EXPECT_TRUE(std::equal(rest.begin(), rest.end(), source.rbegin() + 12000));
}

TEST(ReverseTest, OffKeepsTheStreamItself) {
    const auto source = VideoDecoder("mjpeg.avi");
    EXPECT_EQ(Filters().CreateFilter(source, Korvel::Proc::SettingsFilterReverse(false, INT_MIN), DEFAULT), source);
}

}  // namespace
