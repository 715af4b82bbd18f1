// The notification sounds written where the export result dialog plays
// them from, read back by ffprobe and ffmpeg as any player reads them.
#include "SettingsSandbox.h"

#include <settings/Folders.h>
#include <settings/NotificationSounds.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// The samples of the file as ffmpeg decodes them.
std::vector<qint16> decoded(const QString& path) {
    const QByteArray raw = run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-f", "s16le", "-"});
    std::vector<qint16> samples(static_cast<std::size_t>(raw.size()) / 2);
    std::memcpy(samples.data(), raw.constData(), samples.size() * 2);
    return samples;
}

// Hertz, from the rising zero crossings between two times in seconds.
double pitch(const std::vector<qint16>& samples, double from, double to) {
    const auto first = static_cast<std::size_t>(from * 44100);
    const auto last = std::min(samples.size(), static_cast<std::size_t>(to * 44100));
    int crossings = 0;
    for (std::size_t i = first + 1; i < last; ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0)
            ++crossings;
    return crossings / (to - from);
}

int peak(const std::vector<qint16>& samples, std::size_t from, std::size_t to) {
    int highest = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i)
        highest = std::max(highest, std::abs(static_cast<int>(samples[i])));
    return highest;
}

TEST(NotificationSoundsTest, BothSoundsAreWrittenWherePlayedAndReadAsShortChimes) {
    SettingsSandbox sandbox;
    ASSERT_TRUE(Settings::writeNotificationSounds());
    const struct {
        Settings::Notifications notification;
        const char* duration;
        double lastNote;  // Hz, heard alone at the end
    } rows[] = {
        {Settings::ExportFinished, "0.900000", 880.0},
        {Settings::ExportFailed, "0.750000", 329.63},
    };
    for (const auto& row : rows) {
        const QString path = Settings::notificationFile(row.notification);
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), Settings::notificationSound(row.notification));

        const QString streams = QString::fromUtf8(run(
            QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=codec_name,sample_rate,channels,duration",
                                        "-of", "default=noprint_wrappers=1", path}));
        EXPECT_EQ(streams, QStringLiteral("codec_name=pcm_s16le\nsample_rate=44100\nchannels=1\nduration=%1\n")
                               .arg(QLatin1String(row.duration)));

        const std::vector<qint16> samples = decoded(path);
        ASSERT_EQ(samples.size(), static_cast<std::size_t>(std::atof(row.duration) * 44100));
        EXPECT_LT(std::abs(samples.front()), 200) << "no click at the start";
        const int loudest = peak(samples, 0, samples.size());
        EXPECT_GT(loudest, 32767 / 4) << "clearly heard";
        EXPECT_LT(loudest, 32767) << "not clipped";
        EXPECT_LT(peak(samples, samples.size() - 441, samples.size()), loudest / 10) << "faded out at the end";
        const double tail = std::atof(row.duration) - 0.2;
        EXPECT_NEAR(pitch(samples, tail, tail + 0.15), row.lastNote, 15.0);
    }
    EXPECT_NE(Settings::notificationSound(Settings::ExportFinished),
              Settings::notificationSound(Settings::ExportFailed));
}

}  // namespace
