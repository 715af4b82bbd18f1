#pragma once

#include <QtCore/QString>
#include <QtCore/QTime>

#include <boost/rational.hpp>

namespace Media {
class Audio;
class Video;
}  // namespace Media

namespace Korvel::Conf {
struct FrameInfo;
struct SampleInfo;
}  // namespace Korvel::Conf

// The short texts of durations, frame rates and media formats that the
// editor shows. Pure functions apart from translation lookups; GUI thread.
namespace Format {

// "mm:ss" below an hour, "hh:mm:ss" below a day, then whole hours and
// "mm:ss" ("25:01:01").
QString time(int seconds);
// As time(), with ".zzz" after the seconds when the milliseconds are not a
// whole number of seconds.
QString timeMs(long long milliseconds);
// Midnight plus the milliseconds; wraps at 24 hours.
QTime msToQTime(long long milliseconds);
// The value as a whole number when it rounds to its truncation, else
// QString::number(value, format, precision): 25.3 gives 25, 29.97002997
// with 'f' and 2 gives 29.97.
QString prettyNumber(double value, char format, int precision);

// "1280x720 16:9 29.97 FPS, <sample rate> <channel layout>".
QString projectSettings(const Media::Video* video, const Media::Audio* audio);
QString projectSettings(const Korvel::Conf::FrameInfo& frame, const boost::rational<long long>& frameRate,
                        const Korvel::Conf::SampleInfo& samples);

// "1920x1080".
QString videoResolution(const Media::Video* video);
QString videoResolution(const Korvel::Conf::FrameInfo& frame);

// "1920x1080 16:9": the size and the frame's reduced shape.
QString videoSettings(const Media::Video* video);
QString videoSettings(const Korvel::Conf::FrameInfo& frame);

// "<bit rate> <sample rate> <channel layout>"; the bit rate is one text
// when both are equal, else "<lowest> - <highest>".
QString audioSettings(const Media::Audio* audio, long long lowestBitrate, long long highestBitrate);
QString audioSettings(const Korvel::Conf::SampleInfo& samples, long long lowestBitrate, long long highestBitrate);

}  // namespace Format
