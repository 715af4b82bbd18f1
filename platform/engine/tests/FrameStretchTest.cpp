#include "FilterChecks.h"
#include "Streams.h"

#include <engine/ProcException.h>
#include <engine/core/Property.h>
#include <engine/streams/FrameStretch.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Korvel::Proc::FrameStretch;

// A source that counts its reads and seeks and can fail its seeks.
class CountingSource final : public Korvel::Proc::IStreamVideo {
public:
    explicit CountingSource(boost::intrusive_ptr<Korvel::Proc::IStreamVideo> inner) : inner_(std::move(inner)) {}

    void RequestSeek(long long time, boost::intrusive_ptr<Korvel::Proc::IStream> observer) override {
        seekTargets.push_back(time);
        inner_->RequestSeek(time, observer);
    }
    void DoSeek() override { inner_->DoSeek(); }
    void ReleaseInternalData() override { inner_->ReleaseInternalData(); }
    bool GetSeekResult() override { return seekWorks; }
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override {
        ++reads;
        return inner_->Read();
    }

    std::vector<long long> seekTargets;
    int reads = 0;
    bool seekWorks = true;

private:
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> inner_;
};

struct Stretched {
    boost::intrusive_ptr<CountingSource> source = new CountingSource(EngineTest::VideoDecoder("h264_aac.mp4"));
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> stretch = FrameStretch::Create(source, 5000000);
};

TEST(FrameStretchTest, OneFrameCoversTheWholeDurationThenTheStreamEnds) {
    Stretched s;
    auto frame = s.stretch->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetTime(), 0);
    EXPECT_EQ(frame->GetDuration(), 5000000);
    EXPECT_FALSE(s.stretch->Read());
    EXPECT_EQ(s.stretch->GetPosition(), 5000000);
    EXPECT_EQ(s.source->reads, 1);
}

TEST(FrameStretchTest, SeekStampsTheSourcesFirstFrameFromTheTarget) {
    Stretched s;
    s.source->Read();  // the source moves on; the seek takes it back to 0
    s.stretch->RequestSeek(2000000, nullptr);
    s.stretch->DoSeek();
    EXPECT_TRUE(s.stretch->GetSeekResult());
    EXPECT_EQ(s.source->seekTargets, (std::vector<long long>{0}));
    auto frame = s.stretch->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetTime(), 2000000);
    EXPECT_EQ(frame->GetDuration(), 3000000);
}

TEST(FrameStretchTest, SeekTargetsAreLimitedToTheDuration) {
    Stretched s;
    s.stretch->RequestSeek(9000000, nullptr);
    s.stretch->DoSeek();
    EXPECT_EQ(s.stretch->GetPosition(), 5000000);
    EXPECT_FALSE(s.stretch->Read());
    EXPECT_EQ(s.source->reads, 0);
    s.stretch->RequestSeek(-1, nullptr);
    EXPECT_EQ(s.stretch->GetPosition(), 0);
}

TEST(FrameStretchTest, ReleaseStartsAgain) {
    Stretched s;
    ASSERT_TRUE(s.stretch->Read());
    s.stretch->ReleaseInternalData();
    EXPECT_EQ(s.stretch->GetPosition(), 0);
    EXPECT_TRUE(s.stretch->Read());
}

TEST(FrameStretchTest, SourceFailuresReachTheReader) {
    Stretched s;
    s.source->seekWorks = false;
    s.stretch->RequestSeek(1000, nullptr);
    s.stretch->DoSeek();
    EXPECT_FALSE(s.stretch->GetSeekResult());

    // A source that ends at once ends the stretch.
    auto empty = EngineTest::VideoDecoder("h264_aac.mp4");
    empty->Terminate();
    auto stretch = FrameStretch::Create(empty, 1000);
    EXPECT_TRUE(stretch->IsTerminated());
    EXPECT_FALSE(stretch->Read());
    EXPECT_EQ(stretch->GetPosition(), 1000);
}

// A still picture on the timeline: every seek within the stretch shows it.
class StretchedStill : public ::testing::TestWithParam<const char*> {};

TEST_P(StretchedStill, EverySeekShowsThePicture) {
    const auto stretch = FrameStretch::Create(EngineTest::VideoDecoder(GetParam()), 5000000);
    const auto first = stretch->Read();
    ASSERT_TRUE(first);
    const std::vector<std::uint8_t> picture = EngineTest::Pixels(*first);
    ASSERT_FALSE(picture.empty());
    EXPECT_FALSE(stretch->Read());
    for (const long long target : {0LL, 2000000LL, 0LL, 5000000LL, 4999999LL, 1000LL}) {
        SCOPED_TRACE("seek to " + std::to_string(target));
        EXPECT_TRUE(EngineTest::SeekTo(*stretch, target));
        const auto frame = stretch->Read();
        if (target == 5000000) {
            EXPECT_FALSE(frame) << "at the end";
            continue;
        }
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetTime(), target);
        EXPECT_EQ(frame->GetDuration(), 5000000 - target);
        EXPECT_TRUE(EngineTest::Pixels(*frame) == picture);
        EXPECT_FALSE(stretch->Read());
    }
}

INSTANTIATE_TEST_SUITE_P(Images, StretchedStill, ::testing::Values("large.jpg", "large.png", "plain.jpg", "still.png"),
                         [](const auto& info) { return EngineTest::TestName(info.param); });

TEST(FrameStretchTest, RefusesBadArgumentsAndSettings) {
    EXPECT_THROW(FrameStretch::Create(nullptr, 1000), std::invalid_argument);
    try {
        FrameStretch::Create(EngineTest::VideoDecoder("h264_aac.mp4"), 0);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()).rfind("FrameStretch\n", 0), 0u);
    }
    Stretched s;
    EXPECT_THROW(s.stretch->Initialize(Korvel::Core::Property()), Korvel::Proc::FilterException);
    EXPECT_THROW(s.stretch->GetSettings(), Korvel::Proc::FilterException);
}

}  // namespace
