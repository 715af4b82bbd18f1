#include "FilterChecks.h"
#include "Streams.h"
#include "../effects/tests/EffectFrames.h"

#include <engine/IDataAudio.h>
#include <engine/IDataVideo.h>
#include <engine/decode/DecoderSessions.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <string>
#include <vector>

namespace {

using Korvel::FF::DecoderSessions;
using EngineTest::AudioDecoder;
using EngineTest::VideoDecoder;

using Pictures = std::vector<std::vector<EffectTest::Pixel>>;

// Lowers the limits for a test and puts them back after it. Decoders read
// by turns on the test's thread count as resting between their reads, as
// they would when read further apart.
class DecoderSessionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        video_ = sessions().Limit(DecoderSessions::Video);
        audio_ = sessions().Limit(DecoderSessions::Audio);
        restingVideo_ = sessions().RestingLimit(DecoderSessions::Video);
        idle_ = sessions().IdleTime();
        inUse_ = sessions().InUseTime();
        sessions().SetInUseTime(std::chrono::milliseconds(0));
    }
    void TearDown() override {
        sessions().SetLimit(DecoderSessions::Video, video_);
        sessions().SetLimit(DecoderSessions::Audio, audio_);
        sessions().SetRestingLimit(DecoderSessions::Video, restingVideo_);
        sessions().SetIdleTime(idle_);
        sessions().SetInUseTime(inUse_);
    }
    static DecoderSessions& sessions() { return DecoderSessions::Instance(); }

private:
    int video_ = 0;
    int audio_ = 0;
    int restingVideo_ = 0;
    std::chrono::milliseconds idle_{0};
    std::chrono::milliseconds inUse_{0};
};

Pictures straightPictures(const std::string& fixture) {
    const auto straight = VideoDecoder(fixture);
    Pictures pictures;
    while (const auto frame = straight->Read())
        pictures.push_back(EffectTest::PixelsOf(frame));
    return pictures;
}

TEST_F(DecoderSessionsTest, DecodersBeyondTheLimitTakeTurnsAndEachReadsOnWhereItWas) {
    const int before = sessions().Open(DecoderSessions::Video);
    sessions().SetLimit(DecoderSessions::Video, before + 2);
    const std::vector<std::string> fixtures{"h264_aac.mp4", "regular.mkv", "vp9_opus.webm"};
    std::vector<Pictures> straight;
    std::vector<boost::intrusive_ptr<Korvel::Proc::IStreamVideo>> streams;
    for (const std::string& fixture : fixtures) {
        straight.push_back(straightPictures(fixture));
        streams.push_back(VideoDecoder(fixture));
    }
    EXPECT_EQ(sessions().Open(DecoderSessions::Video), before);

    // A frame of each in turn: the third parks the first, which opens again
    // where it was and parks the second, and so on.
    std::vector<Pictures> read(fixtures.size());
    std::vector<long long> ends(fixtures.size());
    for (bool reading = true; reading;) {
        reading = false;
        for (std::size_t k = 0; k < streams.size(); ++k) {
            if (const auto frame = streams[k]->Read()) {
                if (!read[k].empty()) {
                    EXPECT_EQ(frame->GetTime(), ends[k]) << fixtures[k];
                }
                ends[k] = frame->GetTime() + frame->GetDuration();
                read[k].push_back(EffectTest::PixelsOf(frame));
                reading = true;
            }
            EXPECT_LE(sessions().Open(DecoderSessions::Video), before + 2);
        }
    }
    for (std::size_t k = 0; k < fixtures.size(); ++k)
        EXPECT_EQ(read[k], straight[k]) << fixtures[k];

    streams.clear();
    EXPECT_EQ(sessions().Open(DecoderSessions::Video), before);
}

TEST_F(DecoderSessionsTest, ADecoderOfTheSameStreamTakesTheParkedSessionOver) {
    const int before = sessions().Open(DecoderSessions::Video);
    sessions().SetLimit(DecoderSessions::Video, before + 1);
    const Pictures straight = straightPictures("h264_aac.mp4");
    const auto first = VideoDecoder("h264_aac.mp4");
    const auto second = VideoDecoder("h264_aac.mp4");
    const long long opened = sessions().Opened();
    const long long takenOver = sessions().TakenOver();

    // Two clips of one file read by turns, each from its own place: one
    // file and decoder open between them.
    ASSERT_TRUE(EngineTest::SeekTo(*first, 0));
    ASSERT_TRUE(EngineTest::SeekTo(*second, 1000000));
    Pictures fromStart, fromMiddle;
    for (int i = 0; i < 6; ++i) {
        const auto a = first->Read();
        const auto b = second->Read();
        ASSERT_TRUE(a && b);
        fromStart.push_back(EffectTest::PixelsOf(a));
        fromMiddle.push_back(EffectTest::PixelsOf(b));
        EXPECT_EQ(sessions().Open(DecoderSessions::Video), before + 1);
    }
    EXPECT_EQ(sessions().Opened(), opened + 1);
    EXPECT_GE(sessions().TakenOver(), takenOver + 12);
    EXPECT_EQ(fromStart, Pictures(straight.begin(), straight.begin() + 6));
    EXPECT_EQ(fromMiddle, Pictures(straight.begin() + 25, straight.begin() + 31));
}

TEST_F(DecoderSessionsTest, AParkedAudioDecoderGoesOnWithTheSamplesOfAStraightRead) {
    const int before = sessions().Open(DecoderSessions::Audio);
    sessions().SetLimit(DecoderSessions::Audio, before + 1);
    const auto straight = AudioDecoder("tone.wav", 0);
    const std::vector<std::vector<double>> whole = EngineTest::ReadChannels(*straight);
    const auto parked = AudioDecoder("tone.wav", 0);
    const auto other = AudioDecoder("h264_aac.mp4", 1);

    std::vector<std::vector<double>> channels;
    while (const auto block = parked->Read()) {
        EngineTest::AppendChannels(*block, channels);
        // Parks the first.
        other->Read();
        EXPECT_LE(sessions().Open(DecoderSessions::Audio), before + 1);
    }
    ASSERT_EQ(channels.size(), whole.size());
    ASSERT_EQ(channels[0].size(), whole[0].size());
    for (std::size_t i = 0; i < whole[0].size(); ++i)
        ASSERT_NEAR(channels[0][i], whole[0][i], 1e-6) << "sample " << i;
}

TEST_F(DecoderSessionsTest, MoreReadersThanTheLimitEachOpenTheirFileOnceAndRestBackWithinIt) {
    const int before = sessions().Open(DecoderSessions::Audio);
    sessions().SetLimit(DecoderSessions::Audio, before + 1);
    sessions().SetInUseTime(std::chrono::minutes(1));
    const std::vector<std::vector<double>> whole = EngineTest::ReadChannels(*AudioDecoder("tone.wav", 0));
    const long long opened = sessions().Opened();

    // Three reading on by turns, as three threads making waveforms do: none
    // is parked while it is in use, so each opens its file once.
    std::vector<boost::intrusive_ptr<Korvel::Proc::IStreamAudio>> readers;
    for (int i = 0; i < 3; ++i)
        readers.push_back(AudioDecoder("tone.wav", 0));
    std::vector<std::vector<std::vector<double>>> read(readers.size());
    for (bool reading = true; reading;) {
        reading = false;
        for (std::size_t k = 0; k < readers.size(); ++k)
            if (const auto block = readers[k]->Read()) {
                EngineTest::AppendChannels(*block, read[k]);
                reading = true;
            }
    }
    EXPECT_EQ(sessions().Opened(), opened + 3);
    EXPECT_EQ(sessions().Open(DecoderSessions::Audio), before + 3);
    for (const auto& channels : read) {
        ASSERT_EQ(channels.size(), whole.size());
        EXPECT_EQ(channels[0].size(), whole[0].size());
    }

    // Once they rest, the sessions' own thread brings them back to the limit.
    sessions().SetInUseTime(std::chrono::milliseconds(20));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sessions().Open(DecoderSessions::Audio) > before + 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(sessions().Open(DecoderSessions::Audio), before + 1);
}

TEST_F(DecoderSessionsTest, ReleasedAndDestroyedDecodersCloseTheirSessions) {
    const int before = sessions().Open(DecoderSessions::Video);
    const auto stream = VideoDecoder("mjpeg.avi");
    ASSERT_TRUE(stream->Read());
    EXPECT_EQ(sessions().Open(DecoderSessions::Video), before + 1);
    stream->ReleaseInternalData();
    EXPECT_EQ(sessions().Open(DecoderSessions::Video), before);
    {
        const auto other = VideoDecoder("mjpeg.avi");
        ASSERT_TRUE(other->Read());
        EXPECT_EQ(sessions().Open(DecoderSessions::Video), before + 1);
    }
    EXPECT_EQ(sessions().Open(DecoderSessions::Video), before);
}

TEST_F(DecoderSessionsTest, AnUnusedDecoderLetsItsSessionGoAndReadsOnWhereItWas) {
    const Pictures straight = straightPictures("h264_aac.mp4");
    const int before = sessions().Open(DecoderSessions::Video);
    sessions().SetIdleTime(std::chrono::milliseconds(50));
    const auto stream = VideoDecoder("h264_aac.mp4");
    ASSERT_TRUE(EngineTest::SeekTo(*stream, 400000));
    const auto tenth = stream->Read();
    ASSERT_TRUE(tenth);
    EXPECT_EQ(EffectTest::PixelsOf(tenth), straight[10]);

    // The sessions' own thread parks it; there is no event to wait for.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sessions().Open(DecoderSessions::Video) > before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(sessions().Open(DecoderSessions::Video), before);
    EXPECT_EQ(stream->GetPosition(), 440000);
    sessions().SetIdleTime(std::chrono::minutes(1));
    const auto eleventh = stream->Read();
    ASSERT_TRUE(eleventh);
    EXPECT_EQ(eleventh->GetTime(), 440000);
    EXPECT_EQ(EffectTest::PixelsOf(eleventh), straight[11]);
}

// Polls, as the sessions' own thread parks with no event to wait for.
template <class Condition>
bool within10s(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return condition();
}

// Three clips shown in turn, each read once, long before the idle time.
class RestingDecodersTest : public DecoderSessionsTest {
protected:
    void SetUp() override {
        DecoderSessionsTest::SetUp();
        sessions().SetIdleTime(std::chrono::minutes(1));
        for (const char* fixture : {"h264_aac.mp4", "regular.mkv", "vp9_opus.webm"}) {
            straight_.push_back(straightPictures(fixture));
            streams_.push_back(VideoDecoder(fixture));
        }
    }
    void read(std::size_t k) {
        const auto frame = streams_[k]->Read();
        ASSERT_TRUE(frame);
        EXPECT_EQ(EffectTest::PixelsOf(frame), straight_[k][read_[k]++]) << "clip " << k;
    }

    std::vector<Pictures> straight_;
    std::vector<boost::intrusive_ptr<Korvel::Proc::IStreamVideo>> streams_;
    std::vector<std::size_t> read_ = std::vector<std::size_t>(3);
};

TEST_F(RestingDecodersTest, BeyondTheRestingLimitTheLeastRecentlyUsedLetTheirSessionsGoAndReadOnWhereTheyWere) {
    sessions().SetRestingLimit(DecoderSessions::Video, 1);
    for (std::size_t k = 0; k < 3; ++k)
        read(k);
    // Under the limit of open sessions, the first two rest and are parked.
    EXPECT_LT(sessions().Open(DecoderSessions::Video), sessions().Limit(DecoderSessions::Video));
    EXPECT_EQ(sessions().Open(DecoderSessions::Video), 1);
    const long long opened = sessions().Opened();
    read(2);
    EXPECT_EQ(sessions().Opened(), opened) << "the clip used last kept its session";
    read(0);
    EXPECT_EQ(sessions().Opened(), opened + 1);
    EXPECT_EQ(sessions().Open(DecoderSessions::Video), 1);

    // A higher limit keeps more of them.
    sessions().SetRestingLimit(DecoderSessions::Video, 3);
    read(1);
    read(2);
    EXPECT_EQ(sessions().Opened(), opened + 3);
    EXPECT_EQ(sessions().Open(DecoderSessions::Video), 3);
    read(0);
    read(1);
    EXPECT_EQ(sessions().Opened(), opened + 3);
}

TEST_F(RestingDecodersTest, DecodersInUseKeepTheirSessionsUntilTheyRestBeyondTheRestingLimit) {
    sessions().SetInUseTime(std::chrono::minutes(1));
    sessions().SetRestingLimit(DecoderSessions::Video, 1);
    for (std::size_t k = 0; k < 3; ++k)
        read(k);
    EXPECT_GE(sessions().Open(DecoderSessions::Video), 3);

    // Once they rest, the sessions' own thread parks all but the last used.
    sessions().SetInUseTime(std::chrono::milliseconds(20));
    EXPECT_TRUE(within10s([] { return sessions().Open(DecoderSessions::Video) == 1; }));
    const long long opened = sessions().Opened();
    read(2);
    EXPECT_EQ(sessions().Opened(), opened);
    read(1);
    EXPECT_EQ(sessions().Opened(), opened + 1);
}

}  // namespace
