#include "EffectFrames.h"

#include "../../tests/Streams.h"

#include <engine/IFilterFactory.h>
#include <engine/ProcException.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IFilterEffectHost.h>
#include <engine/effects/IFilterResize.h>
#include <engine/effects/SettingsEffectAudioVolumeEnvelope.h>
#include <engine/effects/SettingsEffectFlip.h>
#include <engine/effects/SettingsEffectHost.h>
#include <engine/effects/SettingsEffectTranspose.h>
#include <engine/effects/SettingsResizer.h>
#include <engine/effects/StreamOneFrameVideo.h>
#include <engine/effects/TimeToProgress.h>

#include <boost/pointer_cast.hpp>

#include <gtest/gtest.h>

namespace {

using namespace EffectTest;
using Korvel::Core::CoreManager;
using Korvel::Proc::IDataVideo;
using Korvel::Proc::IFilterEffectHostAudio;
using Korvel::Proc::IFilterEffectHostVideo;
using Korvel::Proc::IStreamAudio;
using Korvel::Proc::IStreamVideo;
using Korvel::Proc::ImplNames::DEFAULT;

boost::intrusive_ptr<Korvel::Proc::IEffectVideo> videoEffect(const Korvel::Proc::Settings& settings) {
    auto effect = CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(settings.GetClassId(), DEFAULT);
    effect->SetSettings(settings);
    return effect;
}

boost::intrusive_ptr<IFilterEffectHostVideo> videoHost(const boost::intrusive_ptr<IStreamVideo>& input) {
    auto stream =
        CoreManager::Instance().GetFilterFactory()->CreateFilter(input, Korvel::Proc::SettingsEffectHost(), DEFAULT);
    return boost::dynamic_pointer_cast<IFilterEffectHostVideo>(stream);
}

Korvel::Proc::SettingsEffectTranspose quarterTurn() {
    Korvel::Proc::SettingsEffectTranspose transpose;
    transpose.AddAngle90();
    return transpose;
}

TEST(EffectHostTest, RunsItsEffectsInTheOrderAdded) {
    // Flipping then turning differs from turning then flipping: the marked
    // source corner lands in opposite corners.
    struct Case {
        const char* name;
        bool flipFirst;
        Pixel topLeft;
    };
    const Case cases[] = {{"flip, then turn", true, Marked(3, 2)}, {"turn, then flip", false, Marked(0, 0)}};
    for (const auto& c : cases) {
        auto one = Korvel::Proc::StreamOneFrameVideo::Create(MakeFrame(4, 3, Marked));
        auto host = videoHost(one);
        ASSERT_TRUE(host) << c.name;
        auto flip = videoEffect(Korvel::Proc::SettingsEffectFlip(true, false));
        auto turn = videoEffect(quarterTurn());
        host->AddEffect(c.flipFirst ? flip : turn);
        host->AddEffect(c.flipFirst ? turn : flip);
        const boost::intrusive_ptr<IDataVideo> frame = host->Read();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetFrameInfo().width, 3u);
        EXPECT_EQ(PixelAt(*frame, 0, 0), c.topLeft) << c.name;
        EXPECT_FALSE(host->Read());
    }
}

TEST(EffectHostTest, ReportsTheFrameSizeItsEffectsMake) {
    auto host = videoHost(EngineTest::VideoDecoder("h264_aac.mp4"));
    ASSERT_TRUE(host);
    EXPECT_EQ(host->GetFormatCodec()->GetFrameInfo().width, 320u);
    host->AddEffect(videoEffect(quarterTurn()));
    const Korvel::Conf::FrameInfo info = host->GetFormatCodec()->GetFrameInfo();
    EXPECT_EQ(info.width, 240u);
    EXPECT_EQ(info.height, 320u);
    const boost::intrusive_ptr<IDataVideo> frame = host->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetFrameInfo().width, 240u);
    EXPECT_EQ(frame->GetFrameInfo().height, 320u);
}

TEST(EffectHostTest, DecodedFramesAreConvertedBeforeTheEffect) {
    auto decoder = EngineTest::VideoDecoder("h264_aac.mp4");
    auto host = videoHost(EngineTest::VideoDecoder("h264_aac.mp4"));
    host->AddEffect(videoEffect(Korvel::Proc::SettingsEffectFlip(true, false)));
    const boost::intrusive_ptr<IDataVideo> plain = decoder->Read();
    const boost::intrusive_ptr<IDataVideo> flipped = host->Read();
    ASSERT_TRUE(plain && flipped);
    ASSERT_TRUE(IsBgra(*flipped));
    EXPECT_FALSE(IsBgra(*plain));
    const std::vector<Pixel> pixels = PixelsOf(plain);
    for (int y = 0; y < 240; y += 17)
        for (int x = 0; x < 320; x += 13)
            ASSERT_EQ(PixelAt(*flipped, x, y), pixels[y * 320 + (319 - x)]) << x << "," << y;
}

TEST(EffectHostTest, SeeksPassThroughToTheSource) {
    auto decoder = EngineTest::VideoDecoder("h264_aac.mp4");
    auto host = videoHost(decoder);
    host->AddEffect(videoEffect(Korvel::Proc::SettingsEffectFlip(false, true)));
    EXPECT_EQ(host->GetDuration(), decoder->GetDuration());
    host->RequestSeek(1000000, nullptr);
    host->DoSeek();
    ASSERT_TRUE(host->GetSeekResult());
    const boost::intrusive_ptr<IDataVideo> frame = host->Read();
    ASSERT_TRUE(frame);
    EXPECT_LE(frame->GetTime(), 1000000);
    EXPECT_GT(frame->GetTime() + frame->GetDuration(), 1000000);
    EXPECT_TRUE(IsBgra(*frame));
    EXPECT_EQ(host->GetPosition(), decoder->GetPosition());
}

TEST(EffectHostTest, EndsWhenTerminated) {
    auto host = videoHost(EngineTest::VideoDecoder("h264_aac.mp4"));
    host->Terminate();
    EXPECT_TRUE(host->IsTerminated());
    EXPECT_FALSE(host->Read());
}

TEST(EffectHostTest, AudioHostChangesTheVolumeOfTheDecodedTone) {
    auto plain = EngineTest::AudioDecoder("tone.wav", 0);
    auto stream = CoreManager::Instance().GetFilterFactory()->CreateFilter(
        EngineTest::AudioDecoder("tone.wav", 0), Korvel::Proc::SettingsEffectHost(), DEFAULT);
    auto host = boost::dynamic_pointer_cast<IFilterEffectHostAudio>(stream);
    ASSERT_TRUE(host);
    auto effect = CoreManager::Instance().GetEffectFactory()->CreateAudioEffect(
        Korvel::Proc::SettingsEffectAudioVolumeEnvelope::CLASS_ID, DEFAULT);
    effect->SetTimeToProgress(Korvel::Proc::TimeToProgress(0, 1, [](long long, long long, long long) { return 0.5; }));
    host->AddEffect(effect);
    // Volume leaves the format as it is.
    EXPECT_EQ(host->GetFormatCodec()->GetSampleFormat(), plain->GetFormatCodec()->GetSampleFormat());
    int compared = 0;
    while (auto quiet = host->Read()) {
        auto loud = plain->Read();
        ASSERT_TRUE(loud);
        ASSERT_EQ(quiet->GetTime(), loud->GetTime());
        for (int i = 0; i < quiet->GetSampleCount(); i += 97, ++compared)
            ASSERT_NEAR(SampleAt(*quiet, 0, i), SampleAt(*loud, 0, i) / 2, 0.5);
    }
    EXPECT_GT(compared, 100);
}

TEST(ResizeFilterTest, ResizesEveryFrameAndReportsTheNewSize) {
    auto decoder = EngineTest::VideoDecoder("h264_aac.mp4");
    const Korvel::Proc::SettingsResizer settings({110, 110, 1, 1}, 4, Korvel::Proc::SettingsResizer::FIT_INSIDE, 9);
    auto stream = CoreManager::Instance().GetFilterFactory()->CreateFilter(decoder, settings, DEFAULT);
    ASSERT_TRUE(boost::dynamic_pointer_cast<Korvel::Proc::IFilterResize>(stream));
    const Korvel::Conf::FrameInfo info = stream->GetFormatCodec()->GetFrameInfo();
    EXPECT_EQ(info.width, 110u);
    EXPECT_EQ(info.height, 83u);
    EXPECT_EQ(stream->GetDuration(), decoder->GetDuration());
    stream->RequestSeek(1500000, nullptr);
    stream->DoSeek();
    ASSERT_TRUE(stream->GetSeekResult());
    int frames = 0;
    long long firstTime = -1;
    while (auto frame = stream->Read()) {
        if (firstTime < 0)
            firstTime = frame->GetTime();
        ASSERT_EQ(frame->GetFrameInfo().width, 110u);
        ASSERT_EQ(frame->GetFrameInfo().height, 83u);
        ASSERT_TRUE(IsBgra(*frame));
        ++frames;
    }
    EXPECT_EQ(firstTime, 1480000);
    EXPECT_EQ(frames, 13);
}

TEST(ResizeFilterTest, NewSettingsTakeEffectAtTheNextFrame) {
    auto stream = CoreManager::Instance().GetFilterFactory()->CreateFilter(
        EngineTest::VideoDecoder("h264_aac.mp4"), Korvel::Proc::SettingsResizer({64, 64, 1, 1}, 4, 1, 0), DEFAULT);
    auto resize = boost::dynamic_pointer_cast<Korvel::Proc::IFilterResize>(stream);
    ASSERT_TRUE(resize);
    EXPECT_EQ(resize->Read()->GetFrameInfo().width, 64u);
    resize->SetSettings(Korvel::Proc::SettingsResizer({32, 16, 1, 1}, 4, 1, 0));
    const boost::intrusive_ptr<IDataVideo> frame = resize->Read();
    EXPECT_EQ(frame->GetFrameInfo().width, 32u);
    EXPECT_EQ(frame->GetFrameInfo().height, 16u);
    EXPECT_EQ(resize->GetFormatCodec()->GetFrameInfo().height, 16u);
}

TEST(EffectFactoryTest, MakesNothingForUnknownClasses) {
    auto factory = CoreManager::Instance().GetEffectFactory();
    ASSERT_TRUE(factory);
    EXPECT_EQ(factory, CoreManager::Instance().GetEffectFactory());
    EXPECT_FALSE(factory->CreateVideoEffect("SettingsNoSuchEffect", DEFAULT));
    EXPECT_FALSE(factory->CreateAudioEffect("SettingsNoSuchEffect", DEFAULT));
    // The kinds do not mix.
    EXPECT_FALSE(factory->CreateAudioEffect(Korvel::Proc::SettingsEffectFlip::CLASS_ID, DEFAULT));
    EXPECT_FALSE(factory->CreateVideoEffect(Korvel::Proc::SettingsEffectAudioVolumeEnvelope::CLASS_ID, DEFAULT));
}

}  // namespace
