#include "EffectFrames.h"

#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/SettingsEffectFlip.h>
#include <engine/effects/SettingsEffectTranspose.h>
#include <engine/ProcException.h>
#include <engine/Settings.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace EffectTest;
using Korvel::Proc::IDataVideo;
using Korvel::Proc::ImplNames::DEFAULT;
using Korvel::Proc::SettingsEffectFlip;
using Korvel::Proc::SettingsEffectTranspose;

constexpr int W = 5;
constexpr int H = 3;

boost::intrusive_ptr<Korvel::Proc::IEffectVideo> effectWith(const Korvel::Proc::Settings& settings) {
    auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(settings.GetClassId(),
                                                                                               DEFAULT);
    EXPECT_TRUE(effect);
    effect->SetSettings(settings);
    return effect;
}

SettingsEffectTranspose turned(int addQuarters, int subQuarters) {
    SettingsEffectTranspose transpose;
    for (int i = 0; i < addQuarters; ++i)
        transpose.AddAngle90();
    for (int i = 0; i < subQuarters; ++i)
        transpose.SubAngle90();
    return transpose;
}

// Output pixel (x, y) of an output `width` x `height` shows the source pixel
// source(x, y).
struct ReorientCase {
    const char* name;
    std::function<Korvel::Proc::Settings*()> settings;
    int width, height;
    std::function<std::pair<int, int>(int x, int y)> source;
};

TEST(ReorientTest, EveryPixelMovesWhereTheFlipOrTurnPutsIt) {
    const ReorientCase cases[] = {
        {"no flip", [] { return new SettingsEffectFlip(false, false); }, W, H,
         [](int x, int y) { return std::make_pair(x, y); }},
        {"horizontal flip", [] { return new SettingsEffectFlip(true, false); }, W, H,
         [](int x, int y) { return std::make_pair(W - 1 - x, y); }},
        {"vertical flip", [] { return new SettingsEffectFlip(false, true); }, W, H,
         [](int x, int y) { return std::make_pair(x, H - 1 - y); }},
        {"both flips", [] { return new SettingsEffectFlip(true, true); }, W, H,
         [](int x, int y) { return std::make_pair(W - 1 - x, H - 1 - y); }},
        {"no turn", [] { return new SettingsEffectTranspose(turned(0, 0)); }, W, H,
         [](int x, int y) { return std::make_pair(x, y); }},
        // Clockwise: the source's bottom-left corner becomes the top-left.
        {"quarter clockwise", [] { return new SettingsEffectTranspose(turned(1, 0)); }, H, W,
         [](int x, int y) { return std::make_pair(y, H - 1 - x); }},
        {"half turn", [] { return new SettingsEffectTranspose(turned(2, 0)); }, W, H,
         [](int x, int y) { return std::make_pair(W - 1 - x, H - 1 - y); }},
        {"quarter counter-clockwise", [] { return new SettingsEffectTranspose(turned(0, 1)); }, H, W,
         [](int x, int y) { return std::make_pair(W - 1 - y, x); }},
        {"three quarters clockwise", [] { return new SettingsEffectTranspose(turned(3, 0)); }, H, W,
         [](int x, int y) { return std::make_pair(W - 1 - y, x); }},
        {"full turn", [] { return new SettingsEffectTranspose(turned(4, 0)); }, W, H,
         [](int x, int y) { return std::make_pair(x, y); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Korvel::Proc::Settings> settings(c.settings());
        auto effect = effectWith(*settings);
        boost::intrusive_ptr<IDataVideo> frame = MakeFrame(W, H, Marked, 80000, 40000);
        effect->Process(frame);
        ASSERT_TRUE(frame);
        ASSERT_TRUE(IsBgra(*frame));
        ASSERT_EQ(frame->GetFrameInfo().width, static_cast<unsigned>(c.width));
        ASSERT_EQ(frame->GetFrameInfo().height, static_cast<unsigned>(c.height));
        EXPECT_EQ(frame->GetTime(), 80000);
        EXPECT_EQ(frame->GetDuration(), 40000);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const auto [sx, sy] = c.source(x, y);
                ASSERT_EQ(PixelAt(*frame, x, y), Marked(sx, sy)) << "at " << x << "," << y;
            }
        const Korvel::Conf::FrameInfo predicted = effect->GetOutputFrameInfo({W, H, 1, 1});
        EXPECT_EQ(predicted.width, static_cast<unsigned>(c.width));
        EXPECT_EQ(predicted.height, static_cast<unsigned>(c.height));
    }
}

TEST(ReorientTest, AnglesStayWithinOneTurn) {
    EXPECT_EQ(turned(5, 0).angle, 90);
    EXPECT_EQ(turned(0, 1).angle, 270);
    EXPECT_EQ(turned(2, 3).angle, 270);
    EXPECT_EQ(turned(1, 1).angle, 0);
}

TEST(ReorientTest, AQuarterTurnSwapsThePixelAspect) {
    auto effect = effectWith(turned(1, 0));
    boost::intrusive_ptr<IDataVideo> frame = MakeFrame(4, 2, Marked, 0, 40000, 4, 3);
    effect->Process(frame);
    EXPECT_EQ(frame->GetFrameInfo().aspectNum, 3u);
    EXPECT_EQ(frame->GetFrameInfo().aspectDen, 4u);
    const Korvel::Conf::FrameInfo predicted = effect->GetOutputFrameInfo({4, 2, 4, 3});
    EXPECT_EQ(predicted.aspectNum, 3u);
    EXPECT_EQ(predicted.aspectDen, 4u);
}

TEST(ReorientTest, TheFrameHandedInKeepsItsPixels) {
    auto effect = effectWith(SettingsEffectFlip(true, true));
    const boost::intrusive_ptr<IDataVideo> original = MakeFrame(W, H, Marked);
    boost::intrusive_ptr<IDataVideo> frame = original;
    effect->Process(frame);
    EXPECT_NE(frame, original);
    EXPECT_EQ(PixelAt(*original, 0, 0), Marked(0, 0));
    EXPECT_EQ(PixelAt(*frame, 0, 0), Marked(W - 1, H - 1));
}

TEST(ReorientTest, AFlipTakesSettingsOfItsOwnClassOnly) {
    auto effect = effectWith(SettingsEffectFlip(true, false));
    EXPECT_THROW(effect->SetSettings(SettingsEffectTranspose()), Korvel::Proc::FilterException);
}

}  // namespace
