#include "interface/Effect/AudioSettingsBuilders.h"

#include "interface/Effect/AudioEcho.h"
#include "interface/Effect/AudioEqualizer.h"
#include "interface/Effect/AudioMuffle.h"
#include "interface/Effect/AudioNoiseSuppress.h"
#include "interface/Effect/AudioPhone.h"
#include "interface/Effect/AudioPitch.h"
#include "interface/Effect/AudioRadio.h"
#include "interface/Effect/AudioReverberation.h"
#include "interface/Effect/AudioRobot.h"

#include <glog/logging.h>

#include <cmath>

namespace Effect::Build {

namespace {

using Korvel::Proc::SettingsAudioEqualizer;

// The ten bands at 2^5 to 2^14 Hz.
constexpr int kFirstOctave = 5;
constexpr int kLastOctave = 14;

// The frequency whose logarithm is taken: one of 0 or less has none and is
// taken as 1 Hz.
double loggable(int frequency) {
    if (frequency > 0)
        return frequency;
    LOG(WARNING) << "Audio effect frequency " << frequency << " Hz is not above 0; using 1 Hz";
    return 1.0;
}

template <class GainOfOctave>
std::vector<SettingsAudioEqualizer::BandEq> tenBands(GainOfOctave gainOf) {
    std::vector<SettingsAudioEqualizer::BandEq> bands;
    for (int k = kFirstOctave; k <= kLastOctave; ++k)
        bands.push_back({1 << k, gainOf(k)});
    return bands;
}

// Raised between the bounds, unchanged at them, lowered outside them.
template <class E>
std::vector<SettingsAudioEqualizer::BandEq> bandPass(const E& effect) {
    const int lo = octaveOf(effect.lBound);
    const int hi = octaveOf(effect.rBound);
    const int up = effect.gainUp;
    const int down = effect.gainDown;
    return tenBands([&](int k) -> double {
        if (lo < k && k < hi)
            return up;
        return k == lo || k == hi ? 0 : -down;
    });
}

}  // namespace

int octaveOf(int frequency) { return static_cast<int>(std::lround(std::log2(loggable(frequency)))); }

SettingsAudioEqualizer settingsFor(const AudioEqualizer& effect) {
    std::vector<SettingsAudioEqualizer::BandEq> bands;
    for (const auto& band : effect.multiband)
        bands.push_back({band.centralFrequency, band.gain});
    SettingsAudioEqualizer settings;
    settings.bands = bands;
    return settings;
}

Korvel::Proc::SettingsAudioRadio settingsFor(const AudioRadio& effect) {
    Korvel::Proc::SettingsAudioRadio settings;
    settings.equalizer.bands = bandPass(effect);
    settings.crackle = effect.crackleP;
    settings.noise = effect.noise;
    return settings;
}

Korvel::Proc::SettingsAudioEcho settingsFor(const AudioEcho& effect) {
    std::vector<Korvel::Proc::SettingsAudioEcho::Echo> echoes;
    for (const auto& echo : effect.echos)
        echoes.push_back({echo.delay, echo.decay});
    Korvel::Proc::SettingsAudioEcho settings;
    settings.echoes = echoes;
    settings.gainIn = effect.gainIn;
    settings.gainOut = effect.gainOut;
    return settings;
}

Korvel::Proc::SettingsAudioReverberation settingsFor(const AudioReverberation& effect) {
    std::vector<Korvel::Proc::SettingsAudioReverberation::Voice> voices;
    for (const auto& voice : effect.voices)
        voices.push_back({voice.delay, voice.decay, voice.speed, voice.depth});
    Korvel::Proc::SettingsAudioReverberation settings;
    settings.voices = voices;
    settings.gainIn = effect.gainIn;
    settings.gainOut = effect.gainOut;
    return settings;
}

SettingsAudioEqualizer settingsFor(const AudioMuffle& effect) {
    const double m = std::log2(loggable(effect.mean));
    const double s = 2 * effect.dispersion * effect.dispersion;
    const double a = effect.gainUp + effect.gainDown;
    const int down = effect.gainDown;
    SettingsAudioEqualizer settings;
    settings.bands = tenBands([&](int k) { return std::exp(-(m - k) * (m - k) / s) * a - down; });
    return settings;
}

SettingsAudioEqualizer settingsFor(const AudioPhone& effect) {
    SettingsAudioEqualizer settings;
    settings.bands = bandPass(effect);
    return settings;
}

Korvel::Proc::SettingsAudioPitch settingsFor(const AudioPitch& effect) {
    Korvel::Proc::SettingsAudioPitch settings;
    settings.pitch = effect.pitch;
    return settings;
}

Korvel::Proc::SettingsAudioRobot settingsFor(const AudioRobot& effect) {
    Korvel::Proc::SettingsAudioRobot settings;
    settings.level = effect.level;
    settings.pitch = effect.pitch;
    return settings;
}

Korvel::Proc::SettingsAudioNoiseSuppress settingsFor(const AudioNoiseSuppress& effect) {
    Korvel::Proc::SettingsAudioNoiseSuppress settings;
    settings.level = static_cast<int>(effect.levelPercent * -0.6 + 0.5);
    return settings;
}

}  // namespace Effect::Build
