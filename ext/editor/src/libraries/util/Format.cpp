#include "util/Format.h"

#include "util/Units.h"

#include <engine/ChannelLayout.h>
#include <engine/FrameInfo.h>
#include <engine/SampleInfo.h>
#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>

#include <QtCore/QCoreApplication>

#include <cmath>
#include <limits>
#include <numeric>

namespace Format {

namespace {

// Milliseconds as a 32-bit count, wrapping as the time-of-day arithmetic
// does.
int wrapped(long long milliseconds) {
    return static_cast<int>(static_cast<unsigned int>(static_cast<unsigned long long>(milliseconds)));
}

// Whole hours ahead of the time of day in `format` for a day or more.
QString duration(long long seconds, const QTime& timeOfDay, const QString& format) {
    if (seconds < 3600)
        return timeOfDay.toString(format);
    if (seconds < 86400)
        return timeOfDay.toString(QLatin1String("hh:") + format);
    return QStringLiteral("%1:%2").arg(seconds / 3600).arg(timeOfDay.toString(format));
}

// The reduced frame shape; a frame without height keeps its numbers as
// they are.
QString shape(long long width, long long height) {
    const long long divisor = height > 0 ? std::gcd(width, height) : 0;
    if (divisor > 0) {
        width /= divisor;
        height /= divisor;
    }
    return QStringLiteral("%1:%2").arg(width).arg(height);
}

QString layoutName(int layout) {
    const auto* record = Korvel::Conf::LayoutRecord::Find(static_cast<Korvel::Conf::ChannelLayout>(layout));
    return record ? QCoreApplication::translate("core", record->name) : QString();
}

double frameRate(const Media::Video* video) {
    return video->frameRateD == 0 ? 0.0 : static_cast<double>(video->frameRateN) / video->frameRateD;
}

QString projectLine(long long width, long long height, double rate, long long sampleRate, int layout) {
    return QStringLiteral("%1x%2 %3 %4 %5, %6 %7")
        .arg(width)
        .arg(height)
        .arg(shape(width, height), prettyNumber(rate, 'f', 2), QCoreApplication::translate("QObject", "FPS"),
             Korvel::Util::FormatSampleRate(sampleRate), layoutName(layout));
}

QString resolution(long long width, long long height) {
    return QStringLiteral("%1x%2").arg(width).arg(height);
}

QString sizeAndShape(long long width, long long height) {
    return QStringLiteral("%1 %2").arg(resolution(width, height), shape(width, height));
}

QString audioLine(long long sampleRate, int layout, long long lowestBitrate, long long highestBitrate) {
    QString bitrate = Korvel::Util::FormatBitrate(lowestBitrate);
    if (lowestBitrate != highestBitrate)
        bitrate += QLatin1String(" - ") + Korvel::Util::FormatBitrate(highestBitrate);
    return QStringLiteral("%1 %2 %3").arg(bitrate, Korvel::Util::FormatSampleRate(sampleRate), layoutName(layout));
}

}  // namespace

QString time(int seconds) {
    const QTime timeOfDay = msToQTime(static_cast<long long>(seconds) * 1000);
    return duration(seconds, timeOfDay, QStringLiteral("mm:ss"));
}

QString timeMs(long long milliseconds) {
    const QString format = milliseconds % 1000 != 0 ? QStringLiteral("mm:ss.zzz") : QStringLiteral("mm:ss");
    return duration(milliseconds / 1000, msToQTime(milliseconds), format);
}

QTime msToQTime(long long milliseconds) {
    return QTime(0, 0).addMSecs(wrapped(milliseconds));
}

QString prettyNumber(double value, char format, int precision) {
    const double limit = static_cast<double>(std::numeric_limits<long long>::max() / 2);
    if (std::isfinite(value) && std::fabs(value) < limit) {
        const auto truncated = static_cast<long long>(value);
        if (truncated == static_cast<long long>(value + 0.5))
            return QString::number(truncated);
    }
    return QString::number(value, format, precision);
}

QString projectSettings(const Media::Video* video, const Media::Audio* audio) {
    return projectLine(video->width, video->height, frameRate(video), audio->sampleRate, audio->channelLayout);
}

QString projectSettings(const Korvel::Conf::FrameInfo& frame, const boost::rational<long long>& frameRate,
                        const Korvel::Conf::SampleInfo& samples) {
    const double rate = static_cast<double>(frameRate.numerator()) / static_cast<double>(frameRate.denominator());
    return projectLine(frame.width, frame.height, rate, samples.sampleRate, samples.layout);
}

QString videoResolution(const Media::Video* video) {
    return resolution(video->width, video->height);
}

QString videoResolution(const Korvel::Conf::FrameInfo& frame) {
    return resolution(frame.width, frame.height);
}

QString videoSettings(const Media::Video* video) {
    return sizeAndShape(video->width, video->height);
}

QString videoSettings(const Korvel::Conf::FrameInfo& frame) {
    return sizeAndShape(frame.width, frame.height);
}

QString audioSettings(const Media::Audio* audio, long long lowestBitrate, long long highestBitrate) {
    return audioLine(audio->sampleRate, audio->channelLayout, lowestBitrate, highestBitrate);
}

QString audioSettings(const Korvel::Conf::SampleInfo& samples, long long lowestBitrate, long long highestBitrate) {
    return audioLine(samples.sampleRate, samples.layout, lowestBitrate, highestBitrate);
}

}  // namespace Format
