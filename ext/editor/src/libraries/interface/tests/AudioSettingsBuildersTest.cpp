#include <interface/Effect/AudioEcho.h>
#include <interface/Effect/AudioEqualizer.h>
#include <interface/Effect/AudioMuffle.h>
#include <interface/Effect/AudioNoiseSuppress.h>
#include <interface/Effect/AudioPhone.h>
#include <interface/Effect/AudioPitch.h>
#include <interface/Effect/AudioRadio.h>
#include <interface/Effect/AudioReverberation.h>
#include <interface/Effect/AudioRobot.h>
#include <interface/Effect/AudioSettingsBuilders.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

using namespace Effect;
using Korvel::Proc::SettingsAudioEqualizer;

std::vector<double> gains(const SettingsAudioEqualizer& settings) {
    std::vector<double> result;
    for (const auto& band : settings.bands)
        result.push_back(band.gain);
    return result;
}

void expectTenOctaves(const SettingsAudioEqualizer& settings) {
    ASSERT_EQ(settings.bands.size(), 10u);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(settings.bands[k].frequency, 1 << (k + 5));
}

TEST(AudioSettingsBuildersTest, EqualizerPresetsCarryTheirBandGains) {
    struct Case {
        AudioEqualizer::Preset preset;
        std::vector<double> gains;
    };
    const Case cases[] = {
        {AudioEqualizer::Flat, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {AudioEqualizer::VoiceEnhance, {0, 0, 0, 3.5, 0, 0, 5, 0, 0, 0}},
        {AudioEqualizer::HumReduction, {-20, -7.4, -4.5, 0, -1.2, 0, 0, -1, -0.5, -5}},
        {AudioEqualizer::BassBoost, {5, 4, 3, 2, 1, 0, 0, 0, 0, 0}},
        {AudioEqualizer::TrebleReduce, {0, 0, 0, 0, 0, -1, -2, -3, -4, -5}},
        {AudioEqualizer::Classical, {4.5, 3.5, 3, 2.5, -1.5, -1.5, 0, 2.5, 3, 4}},
    };
    const std::vector<int> frequencies{31, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
    for (const auto& c : cases) {
        const auto settings = Build::settingsFor(AudioEqualizer::makePreset(c.preset));
        EXPECT_EQ(gains(settings), c.gains) << AudioEqualizer::presetName(c.preset);
        std::vector<int> got;
        for (const auto& band : settings.bands)
            got.push_back(band.frequency);
        EXPECT_EQ(got, frequencies);
    }
}

TEST(AudioSettingsBuildersTest, EveryPresetsBandsReachTheEngineInOrder) {
    for (int p = AudioEqualizer::Custom; p <= AudioEqualizer::LastPreset; ++p) {
        const AudioEqualizer effect = AudioEqualizer::makePreset(static_cast<AudioEqualizer::Preset>(p));
        const auto settings = Build::settingsFor(effect);
        ASSERT_EQ(settings.bands.size(), effect.multiband.size()) << p;
        for (std::size_t i = 0; i < settings.bands.size(); ++i) {
            EXPECT_EQ(settings.bands[i].frequency, effect.multiband[i].centralFrequency.value());
            EXPECT_EQ(settings.bands[i].gain, effect.multiband[i].gain.value());
        }
    }
    AudioEqualizer empty;
    empty.preset = AudioEqualizer::Rock;
    EXPECT_TRUE(Build::settingsFor(empty).bands.empty());
}

TEST(AudioSettingsBuildersTest, PhonePassesTheBandBetweenItsBounds) {
    AudioPhone phone;
    phone.lBound = 300;
    phone.rBound = 3400;
    phone.gainUp = 5;
    phone.gainDown = 20;
    const auto settings = Build::settingsFor(phone);
    expectTenOctaves(settings);
    EXPECT_EQ(gains(settings), (std::vector<double>{-20, -20, -20, 0, 5, 5, 5, 0, -20, -20}));
}

TEST(AudioSettingsBuildersTest, MuffleIsABellRoundItsMean) {
    AudioMuffle muffle;
    muffle.mean = 1024;
    muffle.dispersion = 1.0;
    muffle.gainUp = 10;
    muffle.gainDown = 5;
    const auto settings = Build::settingsFor(muffle);
    expectTenOctaves(settings);
    EXPECT_EQ(settings.bands[5].gain, 10.0);
    EXPECT_DOUBLE_EQ(settings.bands[4].gain, 15 * std::exp(-0.5) - 5);
    EXPECT_DOUBLE_EQ(settings.bands[6].gain, 15 * std::exp(-0.5) - 5);
    EXPECT_NEAR(settings.bands[0].gain, -5, 1e-3);
}

TEST(AudioSettingsBuildersTest, RadioAlwaysHasTenBandsAndItsOwnNoise) {
    AudioRadio radio;
    radio.lBound = 500;
    radio.rBound = 5000;
    radio.gainUp = 3;
    radio.gainDown = 7;
    radio.crackleP = 2;
    radio.noise = 0.2;
    const auto settings = Build::settingsFor(radio);
    expectTenOctaves(settings.equalizer);
    EXPECT_EQ(gains(settings.equalizer), (std::vector<double>{-7, -7, -7, -7, 0, 3, 3, 0, -7, -7}));
    EXPECT_EQ(settings.crackle, 2);
    EXPECT_EQ(settings.noise, 0.2);
}

TEST(AudioSettingsBuildersTest, OctavesRoundHalfAwayAndRefuseFrequenciesNotAboveZero) {
    const std::map<int, int> octaves{{1, 0}, {2, 1}, {3, 2}, {300, 8}, {3400, 12}, {1448, 10}, {1449, 11},
                                     {48000, 16}, {0, 0}, {-1, 0}, {-48000, 0}};
    for (const auto& [frequency, octave] : octaves)
        EXPECT_EQ(Build::octaveOf(frequency), octave) << frequency << " Hz";
}

TEST(AudioSettingsBuildersTest, EchoReverberationPitchAndRobotCarryTheirValues) {
    AudioEcho echo;
    echo.gainIn = 0.7;
    echo.gainOut = 0.3;
    echo.Add(120, 0.4);
    echo.Add(800, 0.2);
    const auto echoes = Build::settingsFor(echo);
    ASSERT_EQ(echoes.echoes.size(), 2u);
    EXPECT_EQ(echoes.echoes[1].delay, 800);
    EXPECT_EQ(echoes.echoes[1].decay, 0.2);
    EXPECT_EQ(echoes.gainIn, 0.7);
    EXPECT_EQ(echoes.gainOut, 0.3);
    EXPECT_TRUE(Build::settingsFor(AudioEcho()).echoes.empty());

    AudioReverberation reverberation;
    reverberation.makePreset(AudioReverberation::Medium);
    ASSERT_FALSE(reverberation.voices.empty());
    const auto voices = Build::settingsFor(reverberation);
    ASSERT_EQ(voices.voices.size(), reverberation.voices.size());
    for (std::size_t i = 0; i < voices.voices.size(); ++i) {
        EXPECT_EQ(voices.voices[i].delay, reverberation.voices[i].delay.value());
        EXPECT_EQ(voices.voices[i].decay, reverberation.voices[i].decay.value());
        EXPECT_EQ(voices.voices[i].speed, reverberation.voices[i].speed.value());
        EXPECT_EQ(voices.voices[i].depth, reverberation.voices[i].depth.value());
    }
    EXPECT_EQ(voices.gainIn, reverberation.gainIn.value());

    AudioPitch pitch;
    pitch.pitch = 1.5;
    EXPECT_EQ(Build::settingsFor(pitch).pitch, 1.5);
    AudioRobot robot;
    robot.level = 0.25;
    robot.pitch = 0.5;
    EXPECT_EQ(Build::settingsFor(robot).level, 0.25);
    EXPECT_EQ(Build::settingsFor(robot).pitch, 0.5);
}

TEST(AudioSettingsBuildersTest, NoiseSuppressionLevelIsTruncatedDecibels) {
    const std::map<int, int> levels{{0, 0}, {50, -29}, {99, -58}, {100, -59}, {1, 0}, {2, -0}, {3, -1}};
    for (const auto& [percent, level] : levels) {
        AudioNoiseSuppress effect;
        effect.levelPercent = percent;
        EXPECT_EQ(Build::settingsFor(effect).level, level) << percent << "%";
    }
}

}  // namespace
