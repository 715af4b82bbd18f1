#include "NumberedAudio.h"

#include <playbackcore/IPlayerAudioStream.h>
#include <playbackcore/IPlayerVideoStream.h>

#include <NumberedFrames.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Korvel::Player::MakePlayerAudioStreamInt;
using Korvel::Player::MakePlayerVideoStreamInt;
using PlayerTest::NumberedAudio;

// A video stream of a set duration that notes the seek targets asked of it.
class SeekTargets final : public Korvel::Proc::StreamBase<Korvel::Proc::IStreamVideo> {
public:
    explicit SeekTargets(long long duration) : duration_(duration) {}
    long long GetDuration() const override { return duration_; }
    long long GetPosition() override { return 0; }
    void RequestSeek(long long time, boost::intrusive_ptr<Korvel::Proc::IStream> linked) override {
        EXPECT_FALSE(linked);
        targets.push_back(time);
    }
    void DoSeek() override { ++seeks; }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override { return nullptr; }

    std::vector<long long> targets;
    int seeks = 0;

private:
    const long long duration_;
};

struct SeekCase {
    const char* name;
    long long duration;
    long long asked;
    long long sought;
};

void PrintTo(const SeekCase& c, std::ostream* out) { *out << c.name; }

class AdapterSeek : public ::testing::TestWithParam<SeekCase> {};

TEST_P(AdapterSeek, SeeksToTheTimeOrJustBeforeTheEnd) {
    const SeekCase& c = GetParam();
    boost::intrusive_ptr<SeekTargets> stream = new SeekTargets(c.duration);
    const auto adapter = MakePlayerVideoStreamInt(stream);
    EXPECT_TRUE(adapter->Seek(c.asked));
    EXPECT_EQ(stream->targets, std::vector<long long>{c.sought});
    EXPECT_EQ(stream->seeks, 1) << "the seek is carried out";
    EXPECT_EQ(adapter->HasData(), c.duration != 0);
}

INSTANTIATE_TEST_SUITE_P(PlayerStreams, AdapterSeek,
                         ::testing::Values(SeekCase{"Inside", 4000000, 1234567, 1234567},
                                           SeekCase{"AtTheEnd", 4000000, 4000000, 3999000},
                                           SeekCase{"PastTheEnd", 4000000, 9000000, 3999000},
                                           SeekCase{"EmptyStream", 0, 0, -1000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerStreams, AFailingEngineSeekIsReportedByTheResult) {
    boost::intrusive_ptr<NumberedFrames> stream = new NumberedFrames;
    stream->failSeeks = true;
    EXPECT_FALSE(MakePlayerVideoStreamInt(stream)->Seek(0));
}

TEST(PlayerStreams, VideoAdapterReadsTheFormatAndTheFrames) {
    boost::intrusive_ptr<NumberedFrames> stream = new NumberedFrames({40000, 20000, 40000}, {30000, 1001});
    const auto adapter = MakePlayerVideoStreamInt(stream);
    EXPECT_EQ(adapter->GetInternal(), stream);
    EXPECT_NEAR(adapter->GetFrameRate(), 29.97, 0.001);
    EXPECT_EQ(adapter->GetWidth(), NumberedFrames::SIDE);
    EXPECT_EQ(adapter->GetHeight(), NumberedFrames::SIDE);
    EXPECT_EQ(adapter->GetDuration(), 100000);
    EXPECT_FALSE(adapter->SkipVideo(0));
    EXPECT_TRUE(adapter->SkipVideo(2));
    EXPECT_EQ(adapter->GetCurTime(), 60000);
    EXPECT_EQ(NumberedFrames::numberOf(*adapter->ReadImage()), 2);
    EXPECT_FALSE(adapter->ReadImage());
    EXPECT_TRUE(adapter->Seek(0));
    EXPECT_FALSE(adapter->SkipVideo(4)) << "the last read came past the end";
}

TEST(PlayerStreams, VideoWithoutAUsableFrameRateReportsNone) {
    EXPECT_EQ(MakePlayerVideoStreamInt(new NumberedFrames({40000}, {25, 0}))->GetFrameRate(), 0.0)
        << "a rate over 0 frames";
    const auto undescribed = MakePlayerVideoStreamInt(new NumberedFrames);
    EXPECT_EQ(undescribed->GetFrameRate(), 0.0) << "a stream that cannot describe its format";
    EXPECT_EQ(undescribed->GetWidth(), 0);
}

TEST(PlayerStreams, AudioAdapterReadsTheSampleFormatAndTheBlocks) {
    boost::intrusive_ptr<NumberedAudio> stream =
        new NumberedAudio(3, -1, NumberedAudio::stereo16(44100));
    const auto adapter = MakePlayerAudioStreamInt(stream);
    EXPECT_EQ(adapter->GetInternal(), stream);
    EXPECT_EQ(adapter->GetFormat(), Korvel::Conf::SF_S16);
    EXPECT_EQ(adapter->GetChannels(), 2);
    EXPECT_EQ(adapter->GetFrequency(), 44100);
    EXPECT_EQ(adapter->ReadAudio(0)->GetTime(), 0);
    EXPECT_EQ(adapter->GetCurTime(), NumberedAudio::BLOCK);
    EXPECT_TRUE(adapter->Seek(3 * NumberedAudio::BLOCK));
    EXPECT_EQ(adapter->GetCurTime(), 2 * NumberedAudio::BLOCK) << "just before the end: the last block";
}

TEST(PlayerStreams, NullStreamsGiveNoAdapter) {
    EXPECT_FALSE(MakePlayerVideoStreamInt(nullptr));
    EXPECT_FALSE(MakePlayerAudioStreamInt(nullptr));
}

}  // namespace
