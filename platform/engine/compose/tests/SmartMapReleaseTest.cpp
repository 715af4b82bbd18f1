#include "PatternStreams.h"
#include "../../tests/FilterChecks.h"
#include "../../tests/Streams.h"

#include <engine/IFilterFactory.h>
#include <engine/compose/ISmartMapAudio.h>
#include <engine/compose/ISmartMapVideo.h>
#include <engine/decode/DecoderSessions.h>

#include <gtest/gtest.h>

#include <libavutil/samplefmt.h>

namespace {

using ComposeTest::PatternAudio;
using ComposeTest::PatternVideo;
using EffectTest::Pixel;
using EffectTest::PixelAt;
using Korvel::FF::DecoderSessions;

constexpr long long FRAME = 40000;

// Five frames; green is the tag, blue the frame number.
boost::intrusive_ptr<PatternVideo> tagged(int tag) {
    return PatternVideo::Plain(2, 1, FRAME, 5, [tag](int i) { return Pixel{std::uint8_t(i), std::uint8_t(tag), 0, 255}; });
}

Pixel shownAt(Korvel::Proc::ISmartMapVideo& map, long long time) {
    EXPECT_TRUE(EngineTest::SeekTo(map, time));
    const auto frame = map.Read();
    return frame ? PixelAt(*frame, 0, 0) : Pixel{};
}

// Layer a from 0 and layer b after it, 200 ms each.
struct TwoLayers {
    boost::intrusive_ptr<PatternVideo> a = tagged(1);
    boost::intrusive_ptr<PatternVideo> b = tagged(2);
    boost::intrusive_ptr<Korvel::Proc::ISmartMapVideo> map = ComposeTest::NewVideoMap();
    boost::intrusive_ptr<Korvel::Proc::IMappedStreamVideo> first = map->AddStream(a);
    boost::intrusive_ptr<Korvel::Proc::IMappedStreamVideo> second = map->AddStream(b);

    TwoLayers() { second->SetPosition(5 * FRAME); }
};

TEST(SmartMapReleaseTest, ReadsThatPassALayerReleaseItAndNotTheOneTheyShow) {
    TwoLayers two;
    ASSERT_TRUE(EngineTest::SeekTo(*two.map, 0));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(two.map->Read());
    EXPECT_EQ(two.a->calls.releases, 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(two.map->Read());
    EXPECT_EQ(two.a->calls.releases, 1);
    EXPECT_EQ(two.b->calls.releases, 0);
}

TEST(SmartMapReleaseTest, ASeekAwayReleasesTheLayerLeftWhichShowsItsPicturesWhenSoughtAgain) {
    TwoLayers two;
    EXPECT_EQ(shownAt(*two.map, 2 * FRAME), (Pixel{2, 1, 0, 255}));
    EXPECT_EQ(shownAt(*two.map, 8 * FRAME), (Pixel{3, 2, 0, 255}));
    EXPECT_EQ(two.a->calls.releases, 1);
    EXPECT_EQ(two.b->calls.releases, 0);
    EXPECT_EQ(shownAt(*two.map, 3 * FRAME), (Pixel{3, 1, 0, 255}));
    EXPECT_EQ(two.b->calls.releases, 1);
}

TEST(SmartMapReleaseTest, AnEditKeepsTheLayersStillShownAndReleasesOneMovedAway) {
    auto map = ComposeTest::NewVideoMap();
    auto a = tagged(1);
    auto c = tagged(3);
    auto below = map->AddStream(a);
    auto above = map->AddStream(c);
    above->SetZOrder(1);
    EXPECT_EQ(shownAt(*map, FRAME), (Pixel{1, 3, 0, 255}));
    above->SetPosition(10 * FRAME);
    ASSERT_TRUE(map->Read());
    EXPECT_EQ(a->calls.releases, 0);
    EXPECT_EQ(c->calls.releases, 1);
    // An edit read through without a seek: the same holds.
    above->SetPosition(0);
    const auto shown = map->Read();
    ASSERT_TRUE(shown);
    EXPECT_EQ(PixelAt(*shown, 0, 0).g, 3);
    below->SetPosition(20 * FRAME);
    ASSERT_TRUE(map->Read());
    EXPECT_EQ(a->calls.releases, 1);
    EXPECT_EQ(c->calls.releases, 1);
}

TEST(SmartMapReleaseTest, ADecodedLayerTheReadsLeaveClosesItsFile) {
    DecoderSessions& sessions = DecoderSessions::Instance();
    auto map = ComposeTest::NewVideoMap();
    auto decoded = map->AddStream(EngineTest::VideoDecoder("h264_aac.mp4"));
    const long long end = map->GetDuration();
    ASSERT_GT(end, 0);
    auto after = map->AddStream(tagged(4));
    after->SetPosition(end);
    ASSERT_TRUE(EngineTest::SeekTo(*map, end / 2));
    ASSERT_TRUE(map->Read());
    EXPECT_EQ(sessions.Open(DecoderSessions::Video), 1);
    EXPECT_EQ(shownAt(*map, end + FRAME), (Pixel{1, 4, 0, 255}));
    EXPECT_EQ(sessions.Open(DecoderSessions::Video), 0);
}

// The clip's owner keeps the streams, as a timeline keeps a clip's decoder
// for a while after an edit replaced its layer.
TEST(SmartMapReleaseTest, AnUnmappedLayerLetsGoWhatItsReadsHeldWhileItsStreamLivesOn) {
    DecoderSessions& sessions = DecoderSessions::Instance();
    auto map = ComposeTest::NewVideoMap();
    const auto decoded = EngineTest::VideoDecoder("h264_aac.mp4");
    auto shown = map->AddStream(decoded);
    const long long end = map->GetDuration();
    ASSERT_GT(end, 0);
    const auto next = tagged(4);
    auto prerolled = map->AddStream(next);
    prerolled->SetPosition(end);
    // Before the last frame: the layer after it is prerolled.
    ASSERT_TRUE(EngineTest::SeekTo(*map, end - 2 * FRAME));
    ASSERT_TRUE(map->Read());
    EXPECT_EQ(sessions.Open(DecoderSessions::Video), 1);
    EXPECT_EQ(next->calls.releases, 0);

    shown.reset();
    prerolled.reset();
    EXPECT_EQ(sessions.Open(DecoderSessions::Video), 0);
    EXPECT_EQ(next->calls.releases, 1);
    EXPECT_EQ(map->GetDuration(), 0);
}

TEST(SmartMapReleaseTest, AnAudioLayerTheReadsPassIsReleased) {
    auto map = EngineTest::Filters().CreateSmartMapAudio(Korvel::Proc::ImplNames::DEFAULT);
    Korvel::Conf::SampleInfo info;
    info.Init(Korvel::Conf::SF_S16, 1000, Korvel::Conf::CL_MONO);
    map->SetSampleInfo(info);
    const auto tone = [](double value) {
        return PatternAudio::Create(AV_SAMPLE_FMT_S16, 1, 1000, 100, 20, [value](int, long long) { return value; });
    };
    auto a = tone(1000);
    auto b = tone(2000);
    auto first = map->AddStream(a);
    auto second = map->AddStream(b);
    second->SetPosition(100000);
    ASSERT_TRUE(EngineTest::SeekTo(*map, 0));
    while (auto block = map->Read())
        if (block->GetTime() >= 100000)
            break;
    EXPECT_EQ(a->calls.releases, 1);
    EXPECT_EQ(b->calls.releases, 0);
}

}  // namespace
