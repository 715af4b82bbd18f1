// The stock music read back as written: each track lasts at least a
// minute, the program's beat analysis finds its beat from the opening to
// the end, and it swells in, holds its level and fades out to silence.
#include "StockSandbox.h"

#include <imports/StockImports.h>

#include <logic/BeatDetection/BeatDetectorForFileImpl.h>
#include <settings/Folders.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QtEndian>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int RATE = 22050;

// The samples of a mono 16-bit wave written at RATE.
std::vector<qint16> samplesOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    const auto* header = reinterpret_cast<const uchar*>(bytes.constData());
    EXPECT_GT(bytes.size(), 44);
    EXPECT_EQ(qFromLittleEndian<quint32>(header + 24), quint32(RATE));
    std::vector<qint16> samples(std::size_t(bytes.size() - 44) / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<qint16>(header + 44 + 2 * i);
    return samples;
}

// The loudness of each second.
std::vector<double> loudness(const std::vector<qint16>& samples) {
    std::vector<double> seconds;
    for (std::size_t start = 0; start + RATE <= samples.size(); start += RATE) {
        double sum = 0;
        for (std::size_t i = start; i < start + RATE; ++i)
            sum += double(samples[i]) * samples[i];
        seconds.push_back(std::sqrt(sum / RATE));
    }
    return seconds;
}

// Whether the beat (µs) is the analysis' answer to a sound that starts at
// `onset` (µs): the frame whose window hears it come in reports it, within
// a frame of 10 ms and half a window of 23 ms.
bool answers(long long beat, long long onset) {
    return beat - onset >= -10000 && beat - onset <= 25000;
}

TEST(StockMusic, EachTrackLastsAMinuteWithABeatThroughoutAndAnOpeningABodyAndAnEnd) {
    StockSandbox sandbox;
    ASSERT_TRUE(Import::Stock::write());
    struct Track {
        const char* name;
        double bpm;  // the beat, from the first sample on
    };
    const Track tracks[] = {{"Gentle Loop", 96}, {"Open Road", 118}, {"Fast Lane", 140}, {"Moonlit Waltz", 108}};
    const QDir media(QDir(Settings::stockImportsPath()).filePath(QStringLiteral("media")));
    for (const Track& track : tracks) {
        SCOPED_TRACE(track.name);
        const QString path = media.filePath(QString::fromLatin1(track.name) + QStringLiteral(".wav"));
        const std::vector<qint16> samples = samplesOf(path);
        const double seconds = double(samples.size()) / RATE;
        EXPECT_GE(seconds, 60.0);

        BeatDetection::BeatDetectorForFileImpl detector{Types::String(path)};
        detector.execute(nullptr);
        ASSERT_EQ(detector.result(), BeatDetection::BeatDetector::Completed);
        const std::map<long long, double> beats = detector.beats();
        const double period = 60e6 / track.bpm;
        // Every beat of the body is found.
        int missed = 0;
        for (double at = 0; at < seconds * 1e6; at += period) {
            if (at < 0.15 * seconds * 1e6 || at > 0.85 * seconds * 1e6)
                continue;
            const auto found = beats.lower_bound(static_cast<long long>(at) - 10000);
            if (found == beats.end() || !answers(found->first, static_cast<long long>(at)))
                ++missed;
        }
        EXPECT_EQ(missed, 0) << "beats of the body that the analysis does not find";
        // And nothing is found off the beat and its halves.
        int off = 0;
        for (const auto& beat : beats) {
            const long long half = static_cast<long long>(std::round((beat.first - 10000) / (period / 2)));
            if (!answers(beat.first, static_cast<long long>(half * period / 2)))
                ++off;
        }
        EXPECT_LE(off, int(beats.size()) / 20) << "of " << beats.size() << " beats found off the beat";
        EXPECT_GE(beats.size(), std::size_t(0.8 * seconds * 1e6 / period)) << "a beat found on most beats";

        // It swells in, holds its level and fades out to silence.
        const std::vector<double> levels = loudness(samples);
        ASSERT_GE(levels.size(), 60u);
        std::vector<double> body(levels.begin() + std::ptrdiff_t(levels.size() / 5),
                                 levels.end() - std::ptrdiff_t(levels.size() / 5));
        std::sort(body.begin(), body.end());
        const double held = body[body.size() / 2];
        EXPECT_LT(levels.front(), 0.7 * held) << "the opening swells in";
        EXPECT_GT(body.front(), 0.5 * held) << "the body holds its level";
        EXPECT_LT(levels.back(), 0.5 * held) << "the end fades";
        int last = 0;
        for (std::size_t i = samples.size() - RATE / 100; i < samples.size(); ++i)
            last = std::max(last, std::abs(int(samples[i])));
        EXPECT_LT(last, 330) << "the track ends in silence, not in the middle of a sound";
    }
}

}  // namespace
