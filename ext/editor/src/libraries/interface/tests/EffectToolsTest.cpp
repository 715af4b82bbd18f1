// What single effect classes add to the table of EffectClassesTest: preset
// makers, lists, the masks' own comparison and the bounds of assigned values.

#include "EffectLog.h"
#include "RecordChannel.h"

#include <interface/Effect/AudioEcho.h>
#include <interface/Effect/AudioEqualizer.h>
#include <interface/Effect/AudioReverberation.h>
#include <interface/Effect/FrameConceal.h>
#include <interface/Effect/FrameHighlight.h>
#include <interface/Effect/FuzzyCompare.h>
#include <interface/Effect/MaskConceal.h>
#include <interface/Effect/MaskHighlight.h>
#include <interface/Effect/Mosaic.h>
#include <interface/Effect/Posterize.h>
#include <interface/Effect/Transpose.h>
#include <interface/Serialize/ObjectFactory.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Equalizer = Effect::AudioEqualizer;
using Reverberation = Effect::AudioReverberation;

TEST(EffectParameterTest, AssignedValuesAreBroughtIntoRangeSilently) {
    EffectLog::Warnings warnings;
    Effect::Mosaic mosaic;
    mosaic.amountVer = 0;
    mosaic.amountHor = 5000;
    EXPECT_EQ(mosaic.amountVer, 1);
    EXPECT_EQ(mosaic.amountHor, 1000);
    mosaic.amountHor = 80;
    EXPECT_EQ(mosaic.amountHor, 80);

    // Quarter turns only.
    Effect::Transpose transpose;
    for (const auto& [given, kept] : std::vector<std::pair<int, int>>{
             {0, 0}, {90, 90}, {180, 180}, {270, 270}, {45, 90}, {44, 0}, {360, 270}, {-90, 0}}) {
        transpose.angle = given;
        EXPECT_EQ(transpose.angle, kept) << given;
    }

    Effect::AudioEcho echo;
    echo.Add(-5, 2.0);
    ASSERT_EQ(echo.echos.size(), 1u);
    EXPECT_EQ(echo.echos[0].delay, 0);
    EXPECT_EQ(echo.echos[0].decay, 1.0);
    EXPECT_TRUE(warnings.lines.empty());
}

// A project that stores a mosaic of zero blocks reads back as one block.
TEST(EffectParameterTest, ProjectValueOutOfRangeIsClampedWhenRead) {
    Effect::Mosaic mosaic;
    mosaic.amountVer = 777;
    Records::XmlChannel channel;
    QByteArray document = channel.write(&mosaic);
    ASSERT_EQ(document.count("777"), 1);
    document.replace("777", "0");

    EffectLog::Warnings warnings;
    const std::unique_ptr<Effect::Mosaic> read = channel.read<Effect::Mosaic>(document);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->amountVer, 1);
    EXPECT_EQ(read->amountHor, 10);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_TRUE(warnings.mention("\"amountVer\" stored as 0")) << warnings.lines[0];
}

TEST(EffectParameterTest, EffectsCompareTheirParametersThroughTheBase) {
    Effect::Mosaic a;
    Effect::Mosaic b;
    EXPECT_EQ(static_cast<const Effect::Object&>(a), static_cast<const Effect::Object&>(b));
    b.amountHor = 20;
    EXPECT_NE(static_cast<const Effect::Object&>(a), static_cast<const Effect::Object&>(b));
    EXPECT_NE(static_cast<const Effect::Object&>(Effect::Posterize()), static_cast<const Effect::Object&>(a));
}

// ---- Equalizer ------------------------------------------------------------

TEST(EqualizerTest, DefaultIsFlatWithoutBands) {
    const Equalizer equalizer;
    EXPECT_EQ(equalizer.preset, Equalizer::Flat);
    EXPECT_TRUE(equalizer.multiband.empty());
}

TEST(EqualizerTest, PresetsGiveTenRisingBands) {
    const std::vector<int> frequencies{31, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
    for (int value = Equalizer::Custom; value <= Equalizer::LastPreset; ++value) {
        const Equalizer equalizer = Equalizer::makePreset(static_cast<Equalizer::Preset>(value));
        EXPECT_EQ(equalizer.preset, value);
        ASSERT_EQ(equalizer.multiband.size(), frequencies.size()) << value;
        for (std::size_t band = 0; band < frequencies.size(); ++band)
            EXPECT_EQ(equalizer.multiband[band].centralFrequency, frequencies[band]) << value;
    }
    for (Equalizer::Preset zero : {Equalizer::Custom, Equalizer::Flat})
        for (const Equalizer::BandEq& band : Equalizer::makePreset(zero).multiband)
            EXPECT_EQ(band.gain, 0.0);

    const Equalizer hum = Equalizer::makePreset(Equalizer::HumReduction);
    EXPECT_EQ(hum.multiband.front().gain, -20.0);
    EXPECT_EQ(hum.multiband.back().gain, -5.0);
    const Equalizer speakers = Equalizer::makePreset(Equalizer::SmallSpeakers);
    EXPECT_EQ(speakers.multiband[7].gain, -2.7);
}

TEST(EqualizerTest, ValueThatIsNoPresetGivesNoBands) {
    const Equalizer equalizer = Equalizer::makePreset(static_cast<Equalizer::Preset>(24));
    EXPECT_TRUE(equalizer.multiband.empty());
    EXPECT_EQ(equalizer.preset, Equalizer::LastPreset);
}

TEST(EqualizerTest, PresetNames) {
    EXPECT_STREQ(Equalizer::presetName(Equalizer::Flat), "Flat");
    EXPECT_STREQ(Equalizer::presetName(Equalizer::HipHop), "Hip-hop");
    EXPECT_STREQ(Equalizer::presetName(Equalizer::SmallSpeakers), "SmallSpeakers");
    EXPECT_STREQ(Equalizer::presetName(24), "Custom");
    EXPECT_STREQ(Equalizer::presetName(-1), "Custom");
}

// ---- Reverberation and echo -----------------------------------------------

TEST(ReverberationTest, PresetsReplaceVoicesAndGains) {
    struct Case {
        int preset;
        std::size_t voices;
        int firstDelay;
        double firstDepth;
    };
    for (const Case& c : {Case{1, 2, 100, 1.5}, Case{2, 3, 100, 1.3}, Case{3, 5, 30, 1.2}, Case{0, 1, 100, 2.0},
                          Case{4, 1, 100, 2.0}, Case{-1, 1, 100, 2.0}}) {
        Reverberation reverberation;
        reverberation.makePreset(Reverberation::Large);
        reverberation.gainIn = 1.0;
        reverberation.gainOut = 0.0;
        reverberation.makePreset(static_cast<Reverberation::Preset>(c.preset));
        ASSERT_EQ(reverberation.voices.size(), c.voices) << c.preset;
        EXPECT_EQ(reverberation.voices.front().delay, c.firstDelay) << c.preset;
        EXPECT_EQ(reverberation.voices.front().depth, c.firstDepth) << c.preset;
        EXPECT_EQ(reverberation.gainIn, 0.6) << c.preset;
        EXPECT_EQ(reverberation.gainOut, 0.4) << c.preset;
    }
    Reverberation large;
    large.makePreset(Reverberation::Large);
    EXPECT_EQ(large.voices.back().delay, 150);
    EXPECT_EQ(large.voices.back().decay, 0.6);
    EXPECT_EQ(large.voices.back().speed, 0.4);
}

TEST(EchoTest, AddAppendsEntriesOfTheirOwn) {
    Effect::AudioEcho echo;
    echo.Add(300, 0.5);
    echo.Add(600, 0.2);
    ASSERT_EQ(echo.echos.size(), 2u);
    EXPECT_EQ(echo.echos[1].delay, 600);
    EXPECT_EQ(echo.echos[1].decay, 0.2);
    EXPECT_NE(echo.echos[0].GetObjectId(), echo.echos[1].GetObjectId());
    EXPECT_EQ(Effect::AudioEcho::Echo().decay, 0.5);
}

// ---- Masks ------------------------------------------------------------------

TEST(MaskTest, FramesAreCreatedByNameWithTheirDefaults) {
    std::unique_ptr<Serialize::ISerializable> made(Serialize::ObjectFactory().CreateObject("Effect::FrameConceal"));
    auto* conceal = dynamic_cast<Effect::FrameConceal*>(made.get());
    ASSERT_NE(conceal, nullptr);
    EXPECT_EQ(conceal->method, 2);
    EXPECT_EQ(conceal->shape, 0);
    EXPECT_EQ(conceal->transform.m11, 0.5);
    EXPECT_EQ(conceal->transform.m22, 0.5);
    EXPECT_EQ(conceal->transform.m31, 0.0);
    EXPECT_EQ(conceal->opacity, 1.0);
    EXPECT_EQ(conceal->smoothness, 0.0);
    EXPECT_FALSE(conceal->outline);

    made.reset(Serialize::ObjectFactory().CreateObject("Effect::FrameHighlight"));
    auto* highlight = dynamic_cast<Effect::FrameHighlight*>(made.get());
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->shape, 0);
    EXPECT_EQ(highlight->transform.m22, 0.5);
    EXPECT_FALSE(highlight->outline);
}

TEST(MaskTest, FuzzyComparison) {
    EXPECT_TRUE(Effect::fuzzyEqual(0, 1e-13));
    EXPECT_FALSE(Effect::fuzzyEqual(0, 1e-11));
    EXPECT_TRUE(Effect::fuzzyEqual(0.5, 0.5 + 1e-13));
    EXPECT_FALSE(Effect::fuzzyEqual(0.5, 0.5001));

    Effect::MaskHighlight a;
    Effect::MaskHighlight b;
    a.opacity = 0.0;
    b.opacity = 1e-13;
    EXPECT_EQ(a, b);
    b.opacity = 1e-11;
    EXPECT_NE(a, b);
    a.opacity = 0.5;
    b.opacity = 0.5 + 1e-13;
    EXPECT_EQ(a, b);
    b.opacity = 0.5001;
    EXPECT_NE(a, b);
}

TEST(MaskTest, FramesCountInOrderAndIdentityDoesNot) {
    Effect::MaskConceal a;
    a.frames.resize(2);
    a.frames[0].shape = 1;
    a.frames[1].outline = true;
    Effect::MaskConceal b = a;
    EXPECT_EQ(a, b);

    b.tag = "another tag";
    b.id = "another id";
    EXPECT_EQ(a, b);

    std::swap(b.frames[0], b.frames[1]);
    EXPECT_NE(a, b);
    b = a;
    b.frames[1].opacity = 0.25;
    EXPECT_NE(a, b);
    b.frames.pop_back();
    EXPECT_NE(a, b);

    Effect::MaskHighlight highlight;
    highlight.frames.resize(1);
    Effect::MaskHighlight other = highlight;
    other.method = 1;
    EXPECT_NE(highlight, other);
}

TEST(MaskTest, CopiesDrawIdsAndAssignmentKeepsThem) {
    Effect::MaskConceal source;
    source.frames.resize(2);
    const Effect::MaskConceal copy = source;
    EXPECT_NE(copy.GetObjectId(), source.GetObjectId());
    EXPECT_NE(copy.frames[0].GetObjectId(), source.frames[0].GetObjectId());
    EXPECT_NE(copy.frames[0].transform.GetObjectId(), source.frames[0].transform.GetObjectId());

    Effect::MaskConceal target;
    target.frames.resize(1);
    const Serialize::ObjectId targetId = target.GetObjectId();
    const Serialize::ObjectId frameId = target.frames[0].GetObjectId();
    target = source;
    EXPECT_EQ(target, source);
    EXPECT_EQ(target.GetObjectId(), targetId);
    EXPECT_EQ(target.frames[0].GetObjectId(), frameId);
}

TEST(MaskTest, ConcealMaskComesBackThroughAProject) {
    Effect::MaskConceal mask;
    mask.frames.resize(2);
    mask.frames[0].method = 0;
    mask.frames[0].transform.m31 = 0.125;
    mask.frames[1].shape = 1;
    mask.frames[1].smoothness = 0.75;
    mask.pixelSize = 0.05;
    Records::XmlChannel channel;
    const std::unique_ptr<Effect::MaskConceal> read = channel.roundTrip(mask);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->frames.size(), 2u);
    EXPECT_EQ(read->frames[0], mask.frames[0]);
    EXPECT_EQ(read->frames[1], mask.frames[1]);
    EXPECT_EQ(*read, mask);
}

}  // namespace
