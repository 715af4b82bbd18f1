#include "util/Units.h"

#include <QtCore/QCoreApplication>

namespace Korvel::Util {

namespace {

// The value in the unit with at most one decimal, without a trailing ".0".
QString scaled(long long value, double unit) {
    QString text = QString::number(static_cast<double>(value) / unit, 'f', 1);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text;
}

}  // namespace

QString FormatSampleRate(long long hertz) {
    if (hertz >= 1000)
        return QCoreApplication::translate("QObject", "%1 kHz").arg(scaled(hertz, 1e3));
    return QCoreApplication::translate("QObject", "%1 Hz").arg(hertz);
}

QString FormatBitrate(long long bitsPerSecond) {
    if (bitsPerSecond >= 1000000)
        return QCoreApplication::translate("QObject", "%1 Mbps").arg(scaled(bitsPerSecond, 1e6));
    if (bitsPerSecond >= 1000)
        return QCoreApplication::translate("QObject", "%1 kbps").arg(scaled(bitsPerSecond, 1e3));
    return QCoreApplication::translate("QObject", "%1 bps").arg(bitsPerSecond);
}

}  // namespace Korvel::Util
