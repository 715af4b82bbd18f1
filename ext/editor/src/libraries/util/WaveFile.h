#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <vector>

namespace Korvel::Util {

// The bytes of a mono 16-bit PCM WAV file holding the samples at the rate
// (samples per second).
QByteArray monoPcmWave(const std::vector<qint16>& samples, int rate);

}  // namespace Korvel::Util
