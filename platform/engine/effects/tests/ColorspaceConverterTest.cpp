#include "EffectFrames.h"

#include <engine/Color.h>
#include <engine/ProcException.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/SettingsColorspaceConverter.h>
#include <engine/frames/DataVideoFF.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace EffectTest;
using Korvel::Proc::Color;
using Korvel::Proc::IDataVideo;
using Korvel::Proc::SettingsColorspaceConverter;

boost::intrusive_ptr<Korvel::Proc::IEffectVideo> converterTo(int format, bool flattenAlpha) {
    auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(
        SettingsColorspaceConverter::CLASS_ID, Korvel::Proc::ImplNames::DEFAULT);
    EXPECT_TRUE(effect);
    effect->SetSettings(SettingsColorspaceConverter(format, flattenAlpha));
    return effect;
}

Pixel bgraOf(const Color& c) { return {c.blue, c.green, c.red, c.alpha}; }

// The largest difference between the samples of two frames' planes.
int largestDifference(const IDataVideo& a, const IDataVideo& b, int plane, int columns, int rows) {
    int largest = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            largest = std::max(largest, std::abs(a.GetData(plane)[y * a.GetStride(plane) + x] -
                                                 b.GetData(plane)[y * b.GetStride(plane) + x]));
    return largest;
}

TEST(ColorspaceConverter, MakesYuvOfKnownColours) {
    struct Case {
        const char* name;
        Color color;
    };
    const Case cases[] = {
        {"black", Color(0, 0, 0, 255)},       {"white", Color(255, 255, 255, 255)},
        {"red", Color(255, 0, 0, 255)},       {"green", Color(0, 255, 0, 255)},
        {"blue", Color(0, 0, 255, 255)},      {"grey", Color(128, 128, 128, 255)},
    };
    auto effect = converterTo(Korvel::PF_YUV420P, true);
    for (const Case& c : cases) {
        boost::intrusive_ptr<IDataVideo> frame = MakeFrame(16, 8, [&](int, int) { return bgraOf(c.color); }, 40000);
        effect->Process(frame);
        ASSERT_EQ(frame->GetPixelFormat(), Korvel::PF_YUV420P) << c.name;
        EXPECT_EQ(frame->GetTime(), 40000) << c.name;
        // BT.601 limited range, as a fill of that colour writes it.
        auto expected = Korvel::Proc::DataVideoFF::Create(Korvel::PF_YUV420P, {16, 8, 1, 1});
        expected->Fill(c.color);
        EXPECT_LE(largestDifference(*frame, *expected, 0, 16, 8), 1) << c.name << " Y";
        EXPECT_LE(largestDifference(*frame, *expected, 1, 8, 4), 1) << c.name << " U";
        EXPECT_LE(largestDifference(*frame, *expected, 2, 8, 4), 1) << c.name << " V";
    }
}

TEST(ColorspaceConverter, WritesAbgrInItsByteOrder) {
    boost::intrusive_ptr<IDataVideo> frame = MakeFrame(5, 3, Marked);
    auto effect = converterTo(Korvel::PF_ABGR, true);
    effect->Process(frame);
    ASSERT_EQ(frame->GetPixelFormat(), Korvel::PF_ABGR);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const std::uint8_t* p = frame->GetData(0) + y * frame->GetStride(0) + x * 4;
            const Pixel m = Marked(x, y);
            EXPECT_EQ(std::string({char(p[0]), char(p[1]), char(p[2]), char(p[3])}),
                      std::string({char(m.a), char(m.b), char(m.g), char(m.r)}))
                << x << "," << y;
        }
}

TEST(ColorspaceConverter, FlattensAlphaOverThePadColourOnlyWhenAsked) {
    struct Case {
        const char* name;
        bool flatten;
        int luma;  // of half-transparent white
    };
    const Case cases[] = {
        {"flattened over black", true, 126},  // 16 + 219 × 128 / 255
        {"alpha dropped", false, 235},
    };
    for (const Case& c : cases) {
        boost::intrusive_ptr<IDataVideo> frame = MakeFrame(4, 4, [](int, int) { return Pixel{255, 255, 255, 128}; });
        converterTo(Korvel::PF_YUV420P, c.flatten)->Process(frame);
        EXPECT_NEAR(frame->GetData(0)[0], c.luma, 1) << c.name;
        EXPECT_NEAR(frame->GetData(1)[0], 128, 1) << c.name;
    }
}

TEST(ColorspaceConverter, PassesFramesOfItsFormatAndRefusesUnknownCodes) {
    const boost::intrusive_ptr<IDataVideo> bgra = MakeFrame(2, 2, Marked);
    boost::intrusive_ptr<IDataVideo> frame = bgra;
    converterTo(Korvel::PF_BGRA, false)->Process(frame);
    EXPECT_EQ(frame, bgra);
    EXPECT_THROW(converterTo(100000, false)->Process(frame), Korvel::Proc::FilterException);
}

TEST(ColorspaceConverter, FollowsAChangeOfInputFormat) {
    auto effect = converterTo(Korvel::PF_RGB24, false);
    for (Korvel::PixFmt input : {Korvel::PF_ARGB32, Korvel::PF_YUV420P, Korvel::PF_ARGB32}) {
        boost::intrusive_ptr<IDataVideo> frame = Korvel::Proc::DataVideoFF::Create(input, {8, 4, 1, 1});
        frame->Fill(Color(255, 0, 0, 255));
        effect->Process(frame);
        ASSERT_EQ(frame->GetPixelFormat(), Korvel::PF_RGB24);
        // Red through limited-range YUV comes back within a few steps.
        EXPECT_NEAR(frame->GetData(0)[0], 255, 4) << int(input);
        EXPECT_NEAR(frame->GetData(0)[1], 0, 4) << int(input);
        EXPECT_NEAR(frame->GetData(0)[2], 0, 4) << int(input);
    }
}

}  // namespace
