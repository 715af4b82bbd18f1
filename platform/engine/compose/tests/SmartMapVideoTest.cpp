#include "PatternStreams.h"
#include "../../tests/FilterChecks.h"
#include "../../tests/Streams.h"

#include <engine/compose/IEffectLayers.h>
#include <engine/compose/ISmartMapVideo.h>
#include <engine/effects/AlphaEnvelope.h>
#include <engine/effects/SettingsEffectVideoAlphaEnvelope.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ComposeTest::PatternVideo;
using ComposeTest::ReadAll;
using ComposeTest::Shown;
using ComposeTest::ShownOf;
using EffectTest::Pixel;
using EffectTest::PixelAt;
using Korvel::Proc::IDataVideo;
using Korvel::Proc::IMappedStreamVideo;
using Korvel::Proc::ISmartMapVideo;
using Korvel::Proc::TimeToProgress;

constexpr long long FRAME = 40000;

// Frame i of a layer tagged `tag`: green is the tag, blue the frame number.
boost::intrusive_ptr<PatternVideo> tagged(int tag, int frames = 10, int width = 4, int height = 2) {
    return PatternVideo::Plain(width, height, FRAME, frames,
                               [tag](int i) { return Pixel{std::uint8_t(i), std::uint8_t(tag), 0, 255}; });
}

boost::intrusive_ptr<IDataVideo> readAt(ISmartMapVideo& map, long long time) {
    EXPECT_TRUE(EngineTest::SeekTo(map, time));
    return map.Read();
}

Pixel layerFrame(int tag, int frame) { return {std::uint8_t(frame), std::uint8_t(tag), 0, 255}; }

constexpr Pixel CLEAR{0, 0, 0, 0};

// A layer effect that notes what it was given and shows the top layer.
class NotingLayers final : public Korvel::Proc::IEffectVideoLayers {
public:
    void SetSettings(const Korvel::Proc::Settings&) override {}
    void SetTimeToProgress(const TimeToProgress& mapping) override { mapping_ = mapping; }
    const TimeToProgress& GetTimeToProgress() const override { return mapping_; }
    void Process(boost::intrusive_ptr<IDataVideo>&) override { ++plainCalls; }
    Korvel::Conf::FrameInfo GetOutputFrameInfo(const Korvel::Conf::FrameInfo& input) const override { return input; }
    boost::intrusive_ptr<IDataVideo> ProcessLayers(const std::vector<boost::intrusive_ptr<IDataVideo>>& layers,
                                                   long long time, long long duration) override {
        std::string tags;
        for (const auto& layer : layers)
            tags += std::to_string(PixelAt(*layer, 0, 0).g);
        calls.push_back({tags, time, duration});
        return layers.back();
    }

    struct Call {
        std::string tags;
        long long time;
        long long duration;
    };
    std::vector<Call> calls;
    int plainCalls = 0;

private:
    TimeToProgress mapping_;
};

TEST(SmartMapVideoTest, AnEmptyMapHasNoDurationAndNoFrames) {
    auto map = ComposeTest::NewVideoMap();
    EXPECT_EQ(map->GetDuration(), 0);
    EXPECT_FALSE(map->GetFormatCodec());
    EXPECT_FALSE(map->Read());
}

TEST(SmartMapVideoTest, RefusesNullStreamsAndEffectsAndEmptyRanges) {
    auto map = ComposeTest::NewVideoMap();
    EXPECT_FALSE(map->AddStream(nullptr));
    EXPECT_FALSE(map->AddEffect(nullptr, 0, 10));
    EXPECT_FALSE(map->AddEffect(new NotingLayers(), 10, 10));
}

// Two layers A (tag 1) and B (tag 2) of 10 frames; which one shows at `time`.
struct OrderCase {
    std::string name;
    int zA, zB;
    long long positionA, positionB;
    int framesA, framesB;
    bool addBFirst;
    long long time;
    int topTag;
};

class SmartMapOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SmartMapOrderTest, ShowsTheTopmostActiveLayerOnly) {
    const OrderCase& c = GetParam();
    auto map = ComposeTest::NewVideoMap();
    boost::intrusive_ptr<IMappedStreamVideo> a, b;
    auto addA = [&] { a = map->AddStream(tagged(1, c.framesA)); };
    auto addB = [&] { b = map->AddStream(tagged(2, c.framesB)); };
    if (c.addBFirst) {
        addB();
        addA();
    } else {
        addA();
        addB();
    }
    a->SetZOrder(c.zA);
    b->SetZOrder(c.zB);
    a->SetPosition(c.positionA);
    b->SetPosition(c.positionB);
    auto frame = readAt(*map, c.time);
    ASSERT_TRUE(frame);
    EXPECT_EQ(PixelAt(*frame, 0, 0).g, c.topTag);
}

INSTANTIATE_TEST_SUITE_P(
    LayerOrder, SmartMapOrderTest,
    ::testing::Values(OrderCase{"HigherZOnTopThoughAddedFirst", 1, 0, 0, 0, 10, 10, false, 50000, 1},
                      OrderCase{"NegativeZBelow", -1, 0, 0, 0, 10, 10, true, 50000, 2},
                      OrderCase{"SameZLaterStartOnTop", 0, 0, 80000, 0, 10, 10, false, 100000, 1},
                      OrderCase{"SameZLaterStartOnTopAddedFirst", 0, 0, 80000, 0, 10, 10, true, 100000, 1},
                      OrderCase{"SameStartLaterEndOnTop", 0, 0, 0, 0, 10, 5, false, 50000, 1},
                      OrderCase{"SameStartEarlierEndBelowAddedLast", 0, 0, 0, 0, 5, 10, false, 50000, 2},
                      OrderCase{"AllEqualLaterAddedOnTop", 0, 0, 0, 0, 10, 10, true, 50000, 1},
                      OrderCase{"AllEqualLaterAddedOnTopOtherWay", 0, 0, 0, 0, 10, 10, false, 50000, 2},
                      OrderCase{"TopEndedLowerShows", 1, 0, 0, 0, 2, 10, false, 100000, 2}),
    [](const auto& info) { return info.param.name; });

TEST(SmartMapVideoTest, PlacesALayerAtItsPositionAndFillsGapsWithTransparency) {
    auto map = ComposeTest::NewVideoMap();
    auto a = map->AddStream(tagged(1, 2));
    auto b = map->AddStream(tagged(2, 2));
    b->SetPosition(130000);
    EXPECT_EQ(map->GetDuration(), 210000);
    const std::vector<Shown> expected{
        {0, FRAME, layerFrame(1, 0)},         {FRAME, FRAME, layerFrame(1, 1)}, {80000, 50000, CLEAR},
        {130000, FRAME, layerFrame(2, 0)}, {170000, FRAME, layerFrame(2, 1)},
    };
    EXPECT_EQ(ReadAll(*map), expected);
    EXPECT_EQ(map->GetPosition(), 210000);
}

TEST(SmartMapVideoTest, GapFramesHaveTheBottomLayersSize) {
    auto map = ComposeTest::NewVideoMap();
    auto a = map->AddStream(tagged(1, 1, 6, 3));
    auto b = map->AddStream(tagged(2, 1, 6, 3));
    b->SetPosition(100000);
    auto gap = readAt(*map, 50000);
    ASSERT_TRUE(gap);
    EXPECT_EQ(gap->GetFrameInfo().width, 6u);
    EXPECT_EQ(gap->GetFrameInfo().height, 3u);
    EXPECT_EQ(EffectTest::PixelsOf(gap), std::vector<Pixel>(18, CLEAR));
}

TEST(SmartMapVideoTest, PassesASingleLayersFrameOnWithoutACopy) {
    auto map = ComposeTest::NewVideoMap();
    auto source = tagged(1, 3);
    auto layer = map->AddStream(source);
    layer->SetPosition(500000);
    ASSERT_TRUE(EngineTest::SeekTo(*map, 500000));
    auto frame = map->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame.get(), source->lastFrame) << "the layer's frame object was not handed on";
    EXPECT_EQ(frame->GetTime(), 500000);
    EXPECT_EQ(frame->GetDuration(), FRAME);
}

TEST(SmartMapVideoTest, ALayerFrameHeldElsewhereIsRetimedAsAnotherObjectSharingThePicture) {
    // The lower layer's frames span two output frames of the upper layer's grid.
    auto map = ComposeTest::NewVideoMap();
    auto slow = PatternVideo::Plain(4, 2, 2 * FRAME, 2, [](int i) { return layerFrame(1, i); });
    auto lower = map->AddStream(slow);
    auto upper = map->AddStream(tagged(2, 1));
    upper->SetPosition(FRAME);
    upper->SetZOrder(-1);
    auto first = map->Read();
    auto second = map->Read();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(ShownOf(*first), (Shown{0, FRAME, layerFrame(1, 0)}));
    EXPECT_EQ(ShownOf(*second), (Shown{FRAME, FRAME, layerFrame(1, 0)}));
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->GetData(0), second->GetData(0));
}

TEST(SmartMapVideoTest, APlainEffectWorksOnlyOverItsRangeWithItsTimeRescaled) {
    auto map = ComposeTest::NewVideoMap();
    auto layer = map->AddStream(tagged(1, 6));
    boost::intrusive_ptr<Korvel::Proc::IEffectVideo> fade = new Korvel::FF::AlphaEnvelope();
    fade->SetTimeToProgress(TimeToProgress(0, 1000000, &TimeToProgress::Linear));
    fade->SetSettings(Korvel::Proc::SettingsEffectVideoAlphaEnvelope());
    auto mapped = map->AddEffect(fade, 80000, 160000);
    std::vector<int> alphas;
    std::vector<long long> times;
    while (auto frame = map->Read()) {
        alphas.push_back(PixelAt(*frame, 0, 0).a);
        times.push_back(frame->GetTime());
    }
    EXPECT_EQ(alphas, (std::vector<int>{255, 255, 0, 128, 255, 255}));
    EXPECT_EQ(times, (std::vector<long long>{0, 40000, 80000, 120000, 160000, 200000}));
}

TEST(SmartMapVideoTest, ALayerEffectGetsEveryActiveLayerBottomToTop) {
    auto map = ComposeTest::NewVideoMap();
    auto a = map->AddStream(tagged(1, 10));
    auto b = map->AddStream(tagged(2, 10));
    auto c = map->AddStream(tagged(3, 2));
    a->SetZOrder(2);
    b->SetZOrder(-3);
    c->SetPosition(FRAME);
    boost::intrusive_ptr<NotingLayers> effect = new NotingLayers();
    effect->SetTimeToProgress(TimeToProgress(0, 1000000, &TimeToProgress::Linear));
    auto mapped = map->AddEffect(effect, FRAME, 5 * FRAME);
    const std::vector<Shown> all = ReadAll(*map);
    ASSERT_EQ(effect->calls.size(), 4u);
    // From 40000 to 120000 layer C is active too; it lies between B and A.
    EXPECT_EQ(effect->calls[0].tags, "231");
    EXPECT_EQ(effect->calls[1].tags, "231");
    EXPECT_EQ(effect->calls[2].tags, "21");
    EXPECT_EQ(effect->calls[0].time, 0);
    EXPECT_EQ(effect->calls[1].time, 250000);
    EXPECT_EQ(effect->calls[3].time, 750000);
    EXPECT_EQ(effect->calls[3].duration, 250000);
    EXPECT_EQ(effect->plainCalls, 0);
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(all[2].pixel, layerFrame(1, 2));
}

TEST(SmartMapVideoTest, ReleasingAHandleUnmapsItsLayerAtTheNextRead) {
    auto map = ComposeTest::NewVideoMap();
    auto lower = map->AddStream(tagged(1));
    auto upper = map->AddStream(tagged(2));
    upper->SetZOrder(1);
    EXPECT_EQ(PixelAt(*map->Read(), 0, 0), layerFrame(2, 0));
    EXPECT_EQ(PixelAt(*map->Read(), 0, 0), layerFrame(2, 1));
    upper.reset();
    auto frame = map->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(ShownOf(*frame), (Shown{80000, FRAME, layerFrame(1, 2)}));
    lower.reset();
    EXPECT_EQ(map->GetDuration(), 0);
    EXPECT_FALSE(map->Read());
}

TEST(SmartMapVideoTest, HandlesKeepTheirMapAlive) {
    boost::intrusive_ptr<IMappedStreamVideo> handle;
    {
        auto map = ComposeTest::NewVideoMap();
        handle = map->AddStream(tagged(1));
    }
    handle->SetPosition(1000);
    EXPECT_EQ(handle->GetPosition(), 1000);
    handle.reset();
}

TEST(SmartMapVideoTest, MovingALayerAfterReadsPlacesItAnewAtTheNextRead) {
    auto map = ComposeTest::NewVideoMap();
    auto source = tagged(1);
    auto layer = map->AddStream(source);
    map->Read();
    map->Read();
    layer->SetPosition(100000);
    const std::vector<Shown> next{ShownOf(*map->Read()), ShownOf(*map->Read()), ShownOf(*map->Read())};
    EXPECT_EQ(next, (std::vector<Shown>{{80000, 20000, CLEAR},
                                        {100000, FRAME, layerFrame(1, 0)},
                                        {140000, FRAME, layerFrame(1, 1)}}));
    EXPECT_EQ(source->calls.seeks.back(), 0) << "the moved layer was not sought to its start";
}

// Layer A (tag 1) over [0, 200000), B (tag 2) over [200000, 400000), 40 ms frames.
struct SeekCase {
    std::string name;
    long long time;
    bool frame;
    Shown shown;
};

class SmartMapSeekTest : public ::testing::TestWithParam<SeekCase> {};

TEST_P(SmartMapSeekTest, GivesTheFrameWhoseSpanHoldsTheTime) {
    const SeekCase& c = GetParam();
    auto map = ComposeTest::NewVideoMap();
    auto a = map->AddStream(tagged(1, 5));
    auto b = map->AddStream(tagged(2, 5));
    b->SetPosition(200000);
    map->Read();  // seeks work after reads too
    auto frame = readAt(*map, c.time);
    ASSERT_EQ(frame != nullptr, c.frame);
    if (frame) {
        EXPECT_EQ(ShownOf(*frame), c.shown);
        EXPECT_EQ(map->GetPosition(), c.shown.time + c.shown.duration);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Seeks, SmartMapSeekTest,
    ::testing::Values(SeekCase{"Start", 0, true, {0, FRAME, layerFrame(1, 0)}},
                      SeekCase{"MiddleOfALayer", 130000, true, {120000, FRAME, layerFrame(1, 3)}},
                      SeekCase{"AcrossTheBoundary", 210000, true, {200000, FRAME, layerFrame(2, 0)}},
                      SeekCase{"LastFrame", 399999, true, {360000, FRAME, layerFrame(2, 4)}},
                      SeekCase{"PastTheEnd", 500000, false, {}}),
    [](const auto& info) { return info.param.name; });

TEST(SmartMapVideoTest, AMapInsideAMapSeeksThrough) {
    auto main = ComposeTest::NewVideoMap();
    auto a = main->AddStream(tagged(1, 5));
    auto b = main->AddStream(tagged(2, 5));
    b->SetPosition(200000);
    auto upper = ComposeTest::NewVideoMap();
    auto mainLayer = upper->AddStream(main);
    mainLayer->SetZOrder(-1);
    auto c = upper->AddStream(tagged(3, 2));
    c->SetPosition(100000);
    EXPECT_EQ(upper->GetDuration(), 400000);

    EXPECT_EQ(ShownOf(*readAt(*upper, 250000)), (Shown{240000, FRAME, layerFrame(2, 1)}));
    // Output frames follow both layers' frame grids.
    EXPECT_EQ(ShownOf(*readAt(*upper, 120000)), (Shown{120000, 20000, layerFrame(3, 0)}));
    EXPECT_EQ(ShownOf(*upper->Read()), (Shown{140000, 20000, layerFrame(3, 1)}));
    EXPECT_EQ(ShownOf(*upper->Read()), (Shown{160000, 20000, layerFrame(3, 1)}));
    EXPECT_EQ(ShownOf(*upper->Read()), (Shown{180000, 20000, layerFrame(1, 4)}));
    EXPECT_EQ(ShownOf(*upper->Read()), (Shown{200000, FRAME, layerFrame(2, 0)}));
    // An edit of the inner map shows in the outer one at its next read.
    b.reset();
    EXPECT_EQ(upper->GetDuration(), 200000);
    EXPECT_FALSE(upper->Read());
}

TEST(SmartMapVideoTest, ADecodedLayerKeepsItsPicturesAtItsPosition) {
    const std::vector<EngineTest::Picture> source = EngineTest::ReadPictures(*EngineTest::VideoDecoder("h264_aac.mp4"));
    ASSERT_GT(source.size(), 30u);
    auto map = ComposeTest::NewVideoMap();
    auto layer = map->AddStream(EngineTest::VideoDecoder("h264_aac.mp4"));
    layer->SetPosition(1000000);
    // Into the second GOP, past the first frame of the layer.
    const EngineTest::Picture& target = source[17];
    ASSERT_TRUE(EngineTest::SeekTo(*map, 1000000 + target.time + 1000));
    const std::vector<EngineTest::Picture> read = EngineTest::ReadPictures(*map);
    ASSERT_EQ(read.size(), source.size() - 17);
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].time, source[17 + i].time + 1000000) << i;
        EXPECT_EQ(read[i].hash, source[17 + i].hash) << i;
    }
    ASSERT_TRUE(EngineTest::SeekTo(*map, 500000));
    auto gap = map->Read();
    ASSERT_TRUE(gap);
    EXPECT_EQ(gap->GetTime(), 0);
    EXPECT_EQ(gap->GetDuration(), 1000000);
}

}  // namespace
