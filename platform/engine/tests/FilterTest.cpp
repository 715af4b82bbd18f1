#include "FilterChecks.h"
#include "Streams.h"

#include <engine/ICodecFactory.h>
#include <engine/IDataAudio.h>
#include <engine/IDataVideo.h>
#include <engine/IFilterFactory.h>
#include <engine/OpenSource.h>
#include <engine/SettingsDeinterlace.h>
#include <engine/SettingsFilterDurationTrimmer.h>
#include <engine/core/CoreManager.h>
#include <engine/frames/DataVideoFF.h>

#include <basekit/ioPath.h>

#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using EngineTest::AudioDecoder;
using EngineTest::ReadAll;
using EngineTest::Span;
using EngineTest::VideoDecoder;
using Korvel::Proc::ImplNames::DEFAULT;

Korvel::Proc::IFilterFactory& filters() { return *Korvel::Core::CoreManager::Instance().GetFilterFactory(); }

template <class S>
boost::intrusive_ptr<S> trimmed(const boost::intrusive_ptr<S>& stream, long long duration) {
    return filters().CreateFilter(stream, Korvel::Proc::SettingsFilterDurationTrimmer(duration), DEFAULT);
}

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> deinterlaced(
    const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& s) {
    return filters().CreateFilter(s, Korvel::Proc::SettingsDeinterlace(0, 1), DEFAULT);
}

TEST(DurationTrimmerTest, VideoEndsAtTheDurationCutsTheCrossingFrameAndHoldsTheLast) {
    const struct {
        long long duration;
        size_t frames;
        long long lastDuration;
    } cases[] = {{1000000, 25, 40000},
                 {1020000, 26, 20000},
                 {40000, 1, 40000},
                 {2000000, 50, 40000},
                 // The 2 s source's last frame shown once more from 2 s on.
                 {5000000, 51, 3000000}};
    for (const auto& c : cases) {
        SCOPED_TRACE("trimmed to " + std::to_string(c.duration));
        const auto stream = trimmed(VideoDecoder("h264_aac.mp4"), c.duration);
        EXPECT_EQ(stream->GetDuration(), c.duration);
        const std::vector<Span> frames = ReadAll(*stream);
        ASSERT_EQ(frames.size(), c.frames);
        EXPECT_EQ(frames.back().duration, c.lastDuration);
        EXPECT_EQ(frames.back().time + frames.back().duration, c.duration);
        EXPECT_FALSE(stream->Read());
        EXPECT_EQ(stream->GetPosition(), c.duration);
    }
}

// A 2 s tone at `rate` in Matroska, whose block times are whole milliseconds.
std::string matroskaTone(int rate) {
    return Korvel::Test::MakeWithFfmpeg(
        "tone_" + std::to_string(rate) + ".mkv",
        {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=" + std::to_string(rate) + ":duration=2", "-c:a",
         "pcm_s16le"});
}

TEST(DurationTrimmerTest, AudioKeepsOrPadsToTheDurationsSamplesRoundedToTheNearest) {
    const auto decoder = [](const std::string& path) {
        return Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateAudioDecoder(
            Korvel::ClientAPI::OpenSource(Korvel::ioPath(path))->GetStream(0));
    };
    const struct {
        std::string path;
        int rate;
        long long seconds;
    } sources[] = {{Korvel::Test::Fixture("tone.wav"), 48000, 1}, {matroskaTone(22050), 22050, 2},
                   {matroskaTone(44100), 44100, 2}, {matroskaTone(48000), 48000, 2}};
    for (const auto& source : sources) {
        for (const long long duration : {250000LL, 333333LL, 487654LL, 999999LL, 1000018LL, 1046439LL, 1234567LL}) {
            SCOPED_TRACE(source.path + " trimmed to " + std::to_string(duration));
            const auto stream = trimmed(decoder(source.path), duration);
            long long samples = 0;
            long long end = 0;
            while (const auto block = stream->Read()) {
                samples += block->GetSampleCount();
                end = block->GetTime() + block->GetDuration();
            }
            // Cut or lengthened with silence.
            EXPECT_EQ(samples, (duration * source.rate + 500000) / 1000000);
            EXPECT_EQ(stream->GetDuration(), duration);
            // Block times may be whole milliseconds.
            EXPECT_NEAR(end, duration, 1000);
        }
    }
}

TEST(DurationTrimmerTest, SeeksInsideAndPastTheDuration) {
    const auto stream = trimmed(VideoDecoder("h264_aac.mp4"), 1000000);
    stream->RequestSeek(500000, nullptr);
    stream->DoSeek();
    const auto frame = stream->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetTime(), 480000);
    stream->RequestSeek(1500000, nullptr);
    stream->DoSeek();
    EXPECT_FALSE(stream->Read());
    stream->RequestSeek(0, nullptr);
    stream->DoSeek();
    EXPECT_TRUE(stream->Read());
}

// A map reads a layer from its rounded first sample, which may lie a few
// microseconds before the layer's start.
TEST(DurationTrimmerTest, ASeekJustBeforeTheStartReadsFromTheStart) {
    const auto video = trimmed(VideoDecoder("h264_aac.mp4"), 1000000);
    video->RequestSeek(-9, nullptr);
    video->DoSeek();
    EXPECT_TRUE(video->GetSeekResult());
    const auto frame = video->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetTime(), 0);

    const auto audio = trimmed(AudioDecoder("tone.wav", 0), 500000);
    audio->RequestSeek(-9, nullptr);
    audio->DoSeek();
    EXPECT_TRUE(audio->GetSeekResult());
    std::vector<std::vector<double>> channels;
    while (const auto block = audio->Read())
        EngineTest::AppendChannels(*block, channels);
    ASSERT_EQ(channels.size(), 1u);
    ASSERT_EQ(channels[0].size(), 24000u);
    double loudest = 0;
    for (const double value : channels[0])
        loudest = std::max(loudest, std::abs(value));
    EXPECT_GT(loudest, 0.1) << "the tone, not the silence after the source";
}

bool interlaced(const Korvel::Proc::IDataVideo& frame) {
    return dynamic_cast<const Korvel::Proc::DataVideoFF&>(frame).GetAVFrame().interlaced_frame != 0;
}

TEST(DeinterlaceTest, InterlacedFramesComeOutWholeWithTheirTimes) {
    const std::vector<Span> decoded = ReadAll(*VideoDecoder("interlaced.mkv"));
    ASSERT_EQ(decoded.size(), 10u);
    const auto source = VideoDecoder("interlaced.mkv");
    const auto stream = deinterlaced(source);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->GetFormatCodec(), source->GetFormatCodec());
    std::vector<Span> filtered;
    while (const auto frame = stream->Read()) {
        EXPECT_FALSE(interlaced(*frame));
        EXPECT_EQ(frame->GetFrameInfo().width, 160u);
        EXPECT_EQ(frame->GetFrameInfo().height, 120u);
        filtered.push_back({frame->GetTime(), frame->GetDuration()});
    }
    EXPECT_EQ(filtered, decoded);
    EXPECT_TRUE(interlaced(*VideoDecoder("interlaced.mkv")->Read()));
}

TEST(DeinterlaceTest, ProgressiveFramesPassInOrderAndSeekWorks) {
    const std::vector<Span> decoded = ReadAll(*VideoDecoder("h264_aac.mp4"));
    const auto stream = deinterlaced(VideoDecoder("h264_aac.mp4"));
    EXPECT_EQ(ReadAll(*stream), decoded);
    stream->RequestSeek(1000000, nullptr);
    stream->DoSeek();
    EXPECT_TRUE(stream->GetSeekResult());
    const auto frame = stream->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetTime(), 1000000);
    stream->ReleaseInternalData();
    EXPECT_EQ(stream->Read()->GetTime(), 0);
}

TEST(FilterFactoryTest, NoStreamWithoutInputOrForSettingsItDoesNotKnow) {
    EXPECT_FALSE(filters().CreateFilter(boost::intrusive_ptr<Korvel::Proc::IStreamVideo>(),
                                        Korvel::Proc::SettingsDeinterlace(0, 1), DEFAULT));
    EXPECT_FALSE(filters().CreateFilter(AudioDecoder("tone.wav", 0), Korvel::Proc::SettingsDeinterlace(0, 1), DEFAULT));
    EXPECT_TRUE(filters().CreateFilter(VideoDecoder("mjpeg.avi"), Korvel::Proc::SettingsDeinterlace(0, 1),
                                       Korvel::Proc::ImplNames::OGL));
}

TEST(SettingsTest, CloneKeepsClassAndFields) {
    const Korvel::Proc::SettingsFilterDurationTrimmer trimmer(1234);
    const std::unique_ptr<Korvel::Proc::Settings> copy = trimmer.Clone();
    EXPECT_STREQ(copy->GetClassId(), Korvel::Proc::SettingsFilterDurationTrimmer::CLASS_ID);
    EXPECT_EQ(dynamic_cast<const Korvel::Proc::SettingsFilterDurationTrimmer&>(*copy).duration, 1234);
    const auto deinterlace = Korvel::Proc::SettingsDeinterlace(0, 1).Clone();
    EXPECT_STREQ(deinterlace->GetClassId(), Korvel::Proc::SettingsDeinterlace::CLASS_ID);
    EXPECT_EQ(dynamic_cast<const Korvel::Proc::SettingsDeinterlace&>(*deinterlace).deint, 1);
}

}  // namespace
