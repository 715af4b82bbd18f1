#include "EffectFrames.h"

#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectAudio.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/SettingsAudioEcho.h>
#include <engine/effects/SettingsAudioEqualizer.h>
#include <engine/effects/SettingsAudioNoiseSuppress.h>
#include <engine/effects/SettingsAudioPitch.h>
#include <engine/effects/SettingsAudioRadio.h>
#include <engine/effects/SettingsAudioReverberation.h>
#include <engine/effects/SettingsAudioRobot.h>

extern "C" {
#include <libavutil/samplefmt.h>
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

using namespace EffectTest;
using Korvel::Proc::IDataAudio;
using Korvel::Proc::IEffectAudio;

constexpr int kRate = 48000;
constexpr int kBlock = 1024;
const double kPi = std::acos(-1.0);

boost::intrusive_ptr<IEffectAudio> audioEffect(const Korvel::Proc::Settings& settings) {
    auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateAudioEffect(
        settings.GetClassId(), Korvel::Proc::ImplNames::FFMPEG);
    EXPECT_TRUE(effect) << settings.GetClassId();
    if (effect)
        effect->SetSettings(settings);
    return effect;
}

// Runs `signal` (sample index -> value) for `seconds` through the effect in
// mono float blocks and returns what comes out.
std::vector<double> run(IEffectAudio& effect, double seconds, const std::function<double(int)>& signal) {
    const int total = static_cast<int>(seconds * kRate);
    std::vector<double> out;
    for (int start = 0; start < total; start += kBlock) {
        const long long time = static_cast<long long>(start) * 1000000 / kRate;
        boost::intrusive_ptr<IDataAudio> block =
            MakeBlock(AV_SAMPLE_FMT_FLTP, 1, kRate, kBlock, time, [&](int, int i) { return signal(start + i); });
        effect.Process(block);
        EXPECT_EQ(block->GetSampleCount(), kBlock);
        for (int i = 0; i < kBlock; ++i)
            out.push_back(SampleAt(*block, 0, i));
    }
    return out;
}

std::function<double(int)> tone(double frequency, double amplitude = 0.5) {
    return [=](int i) { return amplitude * std::sin(2 * kPi * frequency * i / kRate); };
}

// Root mean square of the samples from `from` to the end.
double rms(const std::vector<double>& samples, std::size_t from) {
    double sum = 0;
    for (std::size_t i = from; i < samples.size(); ++i)
        sum += samples[i] * samples[i];
    return std::sqrt(sum / static_cast<double>(samples.size() - from));
}

double decibels(double ratio) { return 20 * std::log10(ratio); }

// Frequency from the rising zero crossings from `from` to the end.
double frequencyOf(const std::vector<double>& samples, std::size_t from) {
    std::size_t first = 0, last = 0;
    int crossings = 0;
    for (std::size_t i = from + 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (crossings == 0)
                first = i;
            last = i;
            ++crossings;
        }
    return crossings < 2 ? 0 : (crossings - 1) * static_cast<double>(kRate) / static_cast<double>(last - first);
}

// The noise beside a low tone: the root mean square of the second
// difference from `from` on, which passes little of a 440 Hz tone (-50 dB)
// and most of white noise.
double highBandRms(const std::vector<double>& samples, std::size_t from) {
    std::vector<double> high;
    for (std::size_t i = std::max<std::size_t>(from, 2); i < samples.size(); ++i)
        high.push_back(samples[i] - 2 * samples[i - 1] + samples[i - 2]);
    return rms(high, 0);
}

// Deterministic white noise in [-amplitude, amplitude].
std::function<double(int)> noise(double amplitude) {
    return [=](int i) {
        std::uint32_t x = static_cast<std::uint32_t>(i) * 2654435761u + 12345u;
        x ^= x >> 15, x *= 2246822519u, x ^= x >> 13;
        return amplitude * (static_cast<double>(x) / 4294967295.0 * 2 - 1);
    };
}

TEST(AudioEqualizerEffectTest, BandGainsChangeTheToneByTheirDecibels) {
    struct Case {
        double toneHz;
        int bandHz;
        double gain;
        double expectedDb;
        double slackDb;
    };
    const Case cases[] = {
        {1024, 1024, 12, 12, 0.5}, {1024, 1024, -12, -12, 0.5}, {8192, 1024, 12, 0, 1.0},
        {1024, 0, 12, 0, 0.01},  // no frequency: no band
        {1024, 30000, 12, 0, 0.01},  // above half the rate: no band
    };
    for (const auto& c : cases) {
        Korvel::Proc::SettingsAudioEqualizer settings;
        settings.bands = {{c.bandHz, c.gain}};
        auto effect = audioEffect(settings);
        const auto out = run(*effect, 0.5, tone(c.toneHz));
        EXPECT_NEAR(decibels(rms(out, kRate / 4) / (0.5 / std::sqrt(2.0))), c.expectedDb, c.slackDb)
            << c.toneHz << " Hz through a band at " << c.bandHz << " Hz, " << c.gain << " dB";
    }
}

TEST(AudioEchoEffectTest, EchoesComeAfterTheirDelaysWithTheirDecays) {
    struct Case {
        std::vector<Korvel::Proc::SettingsAudioEcho::Echo> echoes;
    };
    const Case cases[] = {{{{100, 0.5}}}, {{{250, 0.8}}}, {{{60, 0.5}, {400, 0.3}}}};
    for (const auto& c : cases) {
        Korvel::Proc::SettingsAudioEcho settings;
        settings.echoes = c.echoes;
        auto effect = audioEffect(settings);
        const auto out = run(*effect, 0.6, [](int i) { return i == 0 ? 0.9 : 0.0; });
        EXPECT_NEAR(out[0], 0.9, 1e-6);
        for (const auto& echo : c.echoes) {
            const int at = echo.delay * kRate / 1000;
            EXPECT_NEAR(out[at], 0.9 * echo.decay, 1e-3) << "echo after " << echo.delay << " ms";
            EXPECT_NEAR(out[at - 1], 0, 1e-6);
            EXPECT_NEAR(out[at + 1], 0, 1e-6);
        }
        double elsewhere = 0;
        for (std::size_t i = 1; i < out.size(); ++i) {
            bool isEcho = false;
            for (const auto& echo : c.echoes)
                isEcho = isEcho || static_cast<int>(i) == echo.delay * kRate / 1000;
            if (!isEcho)
                elsewhere = std::max(elsewhere, std::fabs(out[i]));
        }
        EXPECT_LT(elsewhere, 1e-6);
    }
}

TEST(AudioEchoEffectTest, AJumpInTimeForgetsTheEchoesOfBefore) {
    Korvel::Proc::SettingsAudioEcho settings;
    settings.echoes = {{30, 0.9}};
    auto effect = audioEffect(settings);
    boost::intrusive_ptr<IDataAudio> block =
        MakeBlock(AV_SAMPLE_FMT_FLTP, 1, kRate, kBlock, 0, [](int, int i) { return i == kBlock - 10 ? 0.5 : 0.0; });
    effect->Process(block);
    block = MakeBlock(AV_SAMPLE_FMT_FLTP, 1, kRate, 4 * kBlock, 5000000, [](int, int) { return 0.0; });
    effect->Process(block);
    for (int i = 0; i < 4 * kBlock; ++i)
        ASSERT_EQ(SampleAt(*block, 0, i), 0.0) << i;
}

TEST(AudioPitchEffectTest, ShiftsTheFrequencyOfATone) {
    for (const double factor : {0.5, 0.75, 1.5, 2.0}) {
        Korvel::Proc::SettingsAudioPitch settings;
        settings.pitch = factor;
        auto effect = audioEffect(settings);
        const auto out = run(*effect, 1.5, tone(440));
        EXPECT_NEAR(frequencyOf(out, kRate / 2), 440 * factor, 440 * factor * 0.03) << "pitch " << factor;
        EXPECT_GT(rms(out, kRate / 2), 0.1) << "pitch " << factor;
    }
}

TEST(AudioNoiseSuppressEffectTest, LowersNoiseBesideATone) {
    const auto noisy = [signal = tone(440), hiss = noise(0.05)](int i) { return signal(i) + hiss(i); };
    const auto unchanged = run(*audioEffect(Korvel::Proc::SettingsAudioNoiseSuppress()), 2.0, noisy);
    for (int i = 0; i < 2 * kRate; i += 997)  // level 0 leaves the sound alone
        ASSERT_NEAR(unchanged[i], noisy(i), 1e-6) << i;
    const double before = highBandRms(unchanged, kRate);
    Korvel::Proc::SettingsAudioNoiseSuppress settings;
    settings.level = -59;
    const auto out = run(*audioEffect(settings), 2.0, noisy);
    EXPECT_LT(decibels(highBandRms(out, kRate) / before), -6.0);
    EXPECT_NEAR(decibels(rms(out, kRate) / (0.5 / std::sqrt(2.0))), 0, 1.5);  // the tone stays
}

TEST(AudioRadioEffectTest, MixesHissAndCrackleIntoSilence) {
    Korvel::Proc::SettingsAudioRadio settings;
    const auto out = run(*audioEffect(settings), 0.5, [](int) { return 0.0; });
    EXPECT_GT(rms(out, 0), 0.005);
    EXPECT_LT(rms(out, 0), 0.2);
    settings.noise = 0;
    settings.crackle = 0;
    const auto quiet = run(*audioEffect(settings), 0.5, [](int) { return 0.0; });
    EXPECT_EQ(rms(quiet, 0), 0.0);
}

TEST(AudioVoiceEffectsTest, ChangeATone) {
    Korvel::Proc::SettingsAudioReverberation reverberation;
    reverberation.voices = {{40, 0.5, 0.5, 2}};
    Korvel::Proc::SettingsAudioRobot robot;
    const Korvel::Proc::Settings* cases[] = {&reverberation, &robot};
    for (const auto* settings : cases) {
        const auto in = run(*audioEffect(Korvel::Proc::SettingsAudioEqualizer()), 0.5, tone(300));
        const auto out = run(*audioEffect(*settings), 0.5, tone(300));
        double difference = 0;
        for (std::size_t i = 0; i < in.size(); ++i)
            difference = std::max(difference, std::fabs(in[i] - out[i]));
        EXPECT_GT(difference, 0.05) << settings->GetClassId();
        EXPECT_GT(rms(out, kRate / 4), 0.02) << settings->GetClassId();
    }
}

TEST(AudioFilterEffectTest, KeepsFormatLayoutTimeAndDuration) {
    Korvel::Proc::SettingsAudioEcho settings;
    settings.echoes = {{10, 0.5}};
    auto effect = audioEffect(settings);
    for (const int format : {AV_SAMPLE_FMT_S16, AV_SAMPLE_FMT_FLT, AV_SAMPLE_FMT_FLTP}) {
        const double pulse = format == AV_SAMPLE_FMT_S16 ? 1000 : 0.5;
        boost::intrusive_ptr<IDataAudio> block =
            MakeBlock(format, 2, 44100, 300, 123456, [&](int c, int i) { return c == 0 && i == 0 ? pulse : 0; });
        const int layout = block->GetChannelLayout();
        const int sampleFormat = block->GetSampleFormat();
        const long long duration = block->GetDuration();
        effect->Process(block);
        EXPECT_EQ(block->GetSampleFormat(), sampleFormat);
        EXPECT_EQ(block->GetSampleCount(), 300);
        EXPECT_EQ(block->GetSampleRate(), 44100);
        EXPECT_EQ(block->GetChannelLayout(), layout);
        EXPECT_EQ(block->GetTime(), 123456);
        EXPECT_EQ(block->GetDuration(), duration);
        EXPECT_NEAR(SampleAt(*block, 0, 0), pulse, pulse / 1000);
        EXPECT_EQ(SampleAt(*block, 1, 0), 0);
    }
}

}  // namespace
