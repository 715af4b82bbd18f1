#include "imports/StockMusic.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Import::Stock {

namespace {

// Seconds that the last chord rings out, fading to silence.
constexpr double kTail = 1.5;
// The loudness of the end against the body.
constexpr double kEnd = 0.7;

double frequencyOf(int pitch) {
    return 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
}

// How a pitched instrument sounds: the weights of its harmonics from the
// fundamental up, its attack and the time (s) in which it decays to 1/e.
struct Voice {
    std::vector<double> harmonics;
    double attack;
    double decay;
};

const Voice kLead{{1.0, 0.35, 0.15}, 0.01, 0.5};
const Voice kBass{{1.0, 0.5}, 0.005, 0.3};
const Voice kChord{{1.0, 0.25}, 0.008, 0.9};
const Voice kRing{{1.0, 0.25}, 0.008, 1.6};

// The tune's sound as it is built: instruments add into one buffer.
class Mix {
public:
    Mix(int rate, double seconds) : rate_(rate), mix_(static_cast<std::size_t>(std::ceil(seconds * rate)), 0.0F) {}

    void tone(double start, double seconds, int pitch, double amplitude, const Voice& voice) {
        const std::size_t first = std::min(index(start), mix_.size());
        const std::size_t count = std::min(index(seconds), mix_.size() - first);
        const double attack = std::max(1.0, voice.attack * rate_);
        const double release = 0.005 * rate_;
        const double decay = std::exp(-1.0 / (voice.decay * rate_));
        for (std::size_t k = 0; k < voice.harmonics.size(); ++k) {
            const double step = 2 * M_PI * frequencyOf(pitch) * double(k + 1) / rate_;
            if (step >= M_PI)
                break;
            // A phasor turned by the step each sample gives the sine without
            // a call per sample.
            const double c = std::cos(step);
            const double s = std::sin(step);
            double re = 1;
            double im = 0;
            double level = amplitude * voice.harmonics[k];
            for (std::size_t i = 0; i < count; ++i) {
                const double shape = std::min(1.0, double(i) / attack) * std::min(1.0, double(count - i) / release);
                mix_[first + i] += float(level * shape * im);
                const double turned = re * c - im * s;
                im = re * s + im * c;
                re = turned;
                level *= decay;
            }
        }
    }

    // A drum whose pitch falls from 160 to 48 Hz.
    void kick(double start, double amplitude) {
        double phase = 0;
        strike(start, 0.3, [&](double t) {
            phase += 2 * M_PI * (48 + 110 * std::exp(-t / 0.03)) / rate_;
            return amplitude * std::exp(-t / 0.11) * std::sin(phase);
        });
    }

    // A burst of noise over a low ring.
    void snare(double start, double amplitude) {
        strike(start, 0.2, [&](double t) {
            return amplitude * (0.8 * noise() * std::exp(-t / 0.05) +
                                0.5 * std::sin(2 * M_PI * 190 * t) * std::exp(-t / 0.04));
        });
    }

    // A short tick of bright noise.
    void hat(double start, double amplitude) {
        double previous = 0;
        strike(start, 0.05, [&](double t) {
            const double now = noise();
            const double bright = now - previous;
            previous = now;
            return amplitude * bright * std::exp(-t / 0.012);
        });
    }

    // The mix at 0.8 of full scale, faded to silence over its last `fade` seconds.
    std::vector<qint16> samples(double fade) const {
        float peak = 1e-6F;
        for (float sample : mix_)
            peak = std::max(peak, std::abs(sample));
        const double scale = 0.8 * 32767 / peak;
        const double faded = std::max(1.0, fade * rate_);
        std::vector<qint16> out(mix_.size());
        for (std::size_t i = 0; i < mix_.size(); ++i) {
            const double left = std::min(1.0, double(mix_.size() - 1 - i) / faded);
            out[i] = qint16(std::lround(mix_[i] * scale * left));
        }
        return out;
    }

private:
    std::size_t index(double seconds) const { return static_cast<std::size_t>(std::lround(seconds * rate_)); }

    template <class Sound>
    void strike(double start, double seconds, Sound sound) {
        const std::size_t first = std::min(index(start), mix_.size());
        const std::size_t count = std::min(index(seconds), mix_.size() - first);
        const double attack = 0.002 * rate_;
        for (std::size_t i = 0; i < count; ++i)
            mix_[first + i] += float(std::min(1.0, i / attack) * sound(double(i) / rate_));
    }

    // Repeatable white noise in [-1, 1).
    double noise() {
        noise_ ^= noise_ << 13;
        noise_ ^= noise_ >> 17;
        noise_ ^= noise_ << 5;
        return double(noise_) / 2147483648.0 - 1.0;
    }

    int rate_;
    std::vector<float> mix_;
    quint32 noise_ = 0x9e3779b9U;
};

bool strikes(const std::string& pattern, std::size_t step) {
    return !pattern.empty() && pattern[step % pattern.size()] == 'x';
}

// The half beats from `step` to the pattern's next strike or the bar's end.
int heldFor(const std::string& pattern, std::size_t step, std::size_t steps) {
    std::size_t next = step + 1;
    while (next < steps && !strikes(pattern, next))
        ++next;
    return int(next - step);
}

class Player {
public:
    Player(const Tune& tune, int rate, double seconds)
        : tune_(tune), beat_(60.0 / tune.bpm), steps_(std::size_t(2 * tune.beatsPerBar)), mix_(rate, seconds) {}

    // One bar of the accompaniment from `start`, at `gain`.
    void bar(double start, const Tune::Chord& chord, double gain, bool snare) {
        const Tune::Patterns& p = tune_.patterns;
        const double half = beat_ / 2;
        for (std::size_t step = 0; step < steps_; ++step) {
            const double at = start + step * half;
            if (strikes(p.kick, step))
                mix_.kick(at, 0.7 * tune_.drive * gain);
            if (snare && strikes(p.snare, step))
                mix_.snare(at, 0.3 * tune_.drive * gain);
            if (strikes(p.hat, step))
                mix_.hat(at, (step % 2 == 0 ? 0.22 : 0.14) * tune_.drive * gain);
            if (strikes(p.bass, step))
                mix_.tone(at, heldFor(p.bass, step, steps_) * half, chord.bass, 0.3 * gain, kBass);
            if (strikes(p.chord, step))
                for (int tone : chord.tones)
                    mix_.tone(at, heldFor(p.chord, step, steps_) * half, tone, 0.07 * gain, kChord);
        }
    }

    // The melody from `start`; its last note lasts `extra` seconds longer.
    void melody(double start, const std::vector<Tune::Note>& notes, double gain, double extra = 0) {
        double at = start;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const double seconds = notes[i].beats * beat_ + (i + 1 == notes.size() ? extra : 0);
            // Long notes sing on longer.
            Voice lead = kLead;
            lead.decay += 0.4 * seconds;
            if (notes[i].pitch > 0)
                mix_.tone(at, seconds, notes[i].pitch, 0.22 * gain, lead);
            at += notes[i].beats * beat_;
        }
    }

    // The last bar: the first chord struck once and left to ring.
    void ending(double start, double gain, double ring) {
        const Tune::Chord& home = tune_.progression.front();
        const double seconds = tune_.beatsPerBar * beat_ + ring;
        mix_.kick(start, 0.7 * tune_.drive * gain);
        mix_.tone(start, seconds, home.bass, 0.3 * gain, kBass);
        for (int tone : home.tones)
            mix_.tone(start, seconds, tone, 0.07 * gain, kRing);
        melody(start, tune_.ending, gain, ring);
    }

    std::vector<qint16> samples() const { return mix_.samples(kTail); }

private:
    const Tune& tune_;
    double beat_;
    std::size_t steps_;
    Mix mix_;
};

}  // namespace

std::vector<qint16> play(const Tune& tune, int rate, double least) {
    const double bar = tune.beatsPerBar * 60.0 / tune.bpm;
    const std::size_t bars = tune.progression.size();
    const double pass = bars * bar;
    // The opening, the body's passes, the end bar and its ring.
    const int passes = std::max(1, int(std::ceil((least - pass - bar - kTail) / pass)));
    const double seconds = pass * (1 + passes) + bar + kTail;
    Player player(tune, rate, seconds);
    for (std::size_t b = 0; b < bars; ++b)
        player.bar(b * bar, tune.progression[b], 0.35 + 0.65 * double(b) / bars, false);
    for (int n = 0; n < passes; ++n) {
        const double start = pass * (1 + n);
        // The last pass softens towards the end.
        const auto gain = [&](std::size_t b) { return n + 1 < passes ? 1.0 : 1.0 - (1.0 - kEnd) * double(b + 1) / bars; };
        for (std::size_t b = 0; b < bars; ++b)
            player.bar(start + b * bar, tune.progression[b], gain(b), true);
        if (!tune.phrases.empty())
            player.melody(start, tune.phrases[std::size_t(n) % tune.phrases.size()], gain(0));
    }
    player.ending(pass * (1 + passes), kEnd, kTail);
    return player.samples();
}

}  // namespace Import::Stock
