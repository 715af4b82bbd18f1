#include "engine/effects/AudioDescriptions.h"

#include "engine/effects/SettingsAudioEcho.h"
#include "engine/effects/SettingsAudioEqualizer.h"
#include "engine/effects/SettingsAudioNoiseSuppress.h"
#include "engine/effects/SettingsAudioPitch.h"
#include "engine/effects/SettingsAudioRadio.h"
#include "engine/effects/SettingsAudioReverberation.h"
#include "engine/effects/SettingsAudioRobot.h"

extern "C" {
#include <libavfilter/avfilter.h>
}

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace Korvel::FF {

namespace {

constexpr const char* kUnchanged = "anull";

// A finite value clamped into [low, high]; `fallback` for NaN.
double fit(double value, double low, double high, double fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

std::string number(double value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(6);
    text << std::fixed << value;
    return text.str();
}

// The bands as peaking filters one octave wide; bands at or above half the
// sample rate, or without gain, are left out.
std::string bands(const std::vector<Proc::SettingsAudioEqualizer::BandEq>& bands, int rate) {
    std::string chain;
    for (const auto& band : bands) {
        const double gain = fit(band.gain, -900, 900, 0);
        if (band.frequency <= 0 || band.frequency >= rate / 2 || gain == 0)
            continue;
        if (!chain.empty())
            chain += ',';
        chain += "equalizer=f=" + std::to_string(band.frequency) + ":t=o:w=1:g=" + number(gain);
    }
    return chain;
}

std::string gainOnly(double gain) { return "volume=" + number(gain); }

// A pitch shift by `factor` that keeps the tempo.
std::string pitchShift(double factor, int rate) {
    factor = fit(factor, 0.25, 4.0, 1.0);
    if (factor == 1.0)
        return kUnchanged;
    if (avfilter_get_by_name("rubberband"))
        return "rubberband=pitch=" + number(factor) + ":pitchq=quality";
    // Play faster or slower, then restore the tempo; atempo takes 0.5 to 2 a step.
    std::string chain = "asetrate=" + number(rate * factor) + ",aresample=" + std::to_string(rate);
    double tempo = 1.0 / factor;
    while (tempo < 0.5 || tempo > 2.0) {
        const double step = tempo < 0.5 ? 0.5 : 2.0;
        chain += ",atempo=" + number(step);
        tempo /= step;
    }
    return chain + ",atempo=" + number(tempo);
}

}  // namespace

std::string AudioDescription(const Proc::SettingsAudioEqualizer& settings, const AudioFormat& format) {
    const std::string chain = bands(settings.bands, format.rate);
    return chain.empty() ? kUnchanged : chain;
}

std::string AudioDescription(const Proc::SettingsAudioRadio& settings, const AudioFormat& format) {
    std::string chain = bands(settings.equalizer.bands, format.rate);
    if (chain.empty())
        chain = kUnchanged;
    const double noise = fit(settings.noise, 0, 1, 0);
    const int crackle = std::clamp(settings.crackle, 0, format.rate);
    if (noise == 0 && crackle == 0)
        return chain;
    const std::string rate = std::to_string(format.rate);
    std::string graph = chain + "[voice];";
    int inputs = 1;
    std::string mix = "[voice]";
    if (noise > 0) {
        graph += "anoisesrc=r=" + rate + ":a=" + number(noise) + ":c=pink:seed=7,aformat=channel_layouts=" +
                 format.layout + "[hiss];";
        mix += "[hiss]";
        ++inputs;
    }
    if (crackle > 0) {
        // A click of random height on a sample with the chance of `crackle` a second.
        graph += "aevalsrc=exprs='if(lt(random(0)," + number(static_cast<double>(crackle) / format.rate) +
                 "),0.6*(2*random(1)-1),0)':s=" + rate + ":c=" + format.layout + "[crackle];";
        mix += "[crackle]";
        ++inputs;
    }
    return graph + mix + "amix=inputs=" + std::to_string(inputs) + ":duration=first:normalize=0";
}

std::string AudioDescription(const Proc::SettingsAudioEcho& settings, const AudioFormat&) {
    std::string delays;
    std::string decays;
    for (const auto& echo : settings.echoes) {
        const double decay = fit(echo.decay, 0, 1, 0);
        if (echo.delay <= 0 || decay <= 0)
            continue;
        delays += (delays.empty() ? "" : "|") + std::to_string(std::min(echo.delay, 90000));
        decays += (decays.empty() ? "" : "|") + number(decay);
    }
    const double in = fit(settings.gainIn, 0, 1, 1);
    const double out = fit(settings.gainOut, 0, 1, 1);
    if (delays.empty())
        return in * out == 1.0 ? kUnchanged : gainOnly(in * out);
    return "aecho=" + number(in) + ":" + number(out) + ":" + delays + ":" + decays;
}

std::string AudioDescription(const Proc::SettingsAudioReverberation& settings, const AudioFormat&) {
    std::string delays, decays, speeds, depths;
    for (const auto& voice : settings.voices) {
        const double decay = fit(voice.decay, 0, 1, 0);
        if (voice.delay <= 0 || decay <= 0)
            continue;
        const char* bar = delays.empty() ? "" : "|";
        delays += bar + std::to_string(std::min(voice.delay, 90000));
        decays += bar + number(decay);
        speeds += bar + number(fit(voice.speed, 0.01, 10, 1));
        depths += bar + number(fit(voice.depth, 0, 10, 0));
    }
    const double in = fit(settings.gainIn, 0, 1, 1);
    const double out = fit(settings.gainOut, 0, 1, 1);
    if (delays.empty())
        return in * out == 1.0 ? kUnchanged : gainOnly(in * out);
    return "chorus=" + number(in) + ":" + number(out) + ":" + delays + ":" + decays + ":" + speeds + ":" + depths;
}

std::string AudioDescription(const Proc::SettingsAudioPitch& settings, const AudioFormat& format) {
    return pitchShift(settings.pitch, format.rate);
}

std::string AudioDescription(const Proc::SettingsAudioRobot& settings, const AudioFormat& format) {
    const double level = fit(settings.level, 0, 1, 1);
    const std::string robot =
        level == 0 ? kUnchanged
                   : "afftfilt=real='hypot(re,im)*" + number(level) + "+re*" + number(1 - level) + "':imag='im*" +
                         number(1 - level) + "':win_size=512:overlap=0.75";
    const std::string pitch = pitchShift(settings.pitch, format.rate);
    return pitch == kUnchanged ? robot : robot + "," + pitch;
}

std::string AudioDescription(const Proc::SettingsAudioNoiseSuppress& settings, const AudioFormat&) {
    const double reduction = std::min(97.0, -static_cast<double>(settings.level));
    if (reduction < 0.01)
        return kUnchanged;
    // The noise floor of a quiet recording's hiss; noise tracking does not find it.
    return "afftdn=nr=" + number(reduction) + ":nf=-30";
}

}  // namespace Korvel::FF
