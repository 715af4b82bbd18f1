#include "settings/NotificationSounds.h"

#include "settings/Folders.h"

#include <util/WaveFile.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <glog/logging.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Settings {

namespace {

constexpr int sampleRate = 44100;

// A struck note: a sine with its octave, fading out exponentially.
struct Note {
    double frequency;
    double start;     // seconds
    double length;    // seconds
    double loudness;  // of full scale
};

std::vector<qint16> render(const std::vector<Note>& notes, double seconds) {
    const double pi = std::acos(-1.0);
    std::vector<double> mix(static_cast<std::size_t>(seconds * sampleRate), 0.0);
    for (const Note& note : notes) {
        const auto first = static_cast<std::size_t>(note.start * sampleRate);
        const auto count = static_cast<std::size_t>(note.length * sampleRate);
        for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            // A 5 ms attack keeps the start from clicking.
            const double envelope = std::min(1.0, t / 0.005) * std::exp(-4.5 * t / note.length);
            const double phase = 2 * pi * note.frequency * t;
            mix[first + i] += note.loudness * envelope * (std::sin(phase) + 0.3 * std::sin(2 * phase)) / 1.3;
        }
    }
    std::vector<qint16> samples(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)
        samples[i] = static_cast<qint16>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32767));
    return samples;
}

}  // namespace

QByteArray notificationSound(Notifications notification) {
    if (notification == ExportFailed)
        return Korvel::Util::monoPcmWave(render({{440.0, 0.0, 0.35, 0.45}, {329.63, 0.22, 0.5, 0.45}}, 0.75),
                                         sampleRate);
    // E5 then A5.
    return Korvel::Util::monoPcmWave(render({{659.25, 0.0, 0.45, 0.4}, {880.0, 0.15, 0.7, 0.4}}, 0.9), sampleRate);
}

bool writeNotificationSounds() {
    bool written = true;
    for (Notifications notification : {ExportFinished, ExportFailed}) {
        const QString path = notificationFile(notification);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(notificationSound(notification)) < 0 || !file.commit()) {
            LOG(ERROR) << "Can not write the notification sound " << path.toStdString();
            written = false;
        }
    }
    return written;
}

}  // namespace Settings
