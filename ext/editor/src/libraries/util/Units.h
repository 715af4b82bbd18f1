#pragma once

#include <QtCore/QString>

namespace Korvel::Util {

// "44.1 kHz", "48 kHz", "800 Hz".
QString FormatSampleRate(long long hertz);
// "128 kbps", "1.5 Mbps", "900 bps"; bits per second.
QString FormatBitrate(long long bitsPerSecond);

}  // namespace Korvel::Util
