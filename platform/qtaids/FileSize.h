#pragma once

#include <QtCore/QString>

namespace Korvel::Util {

// A byte count for people: "950 B", "1.5 KB", "12.3 MB", with `kiloSize`
// bytes to the next unit. `unit` 0 picks the largest unit (B, KB, MB, GB,
// TB) that keeps the number at 1 or more; 1 to 4 fix KB to TB. A negative
// `precision` gives whole bytes and one decimal for larger units, without a
// trailing ".0".
QString FormatFileSize(long long bytes, int precision = -1, int unit = 0, int kiloSize = 1024);

}  // namespace Korvel::Util
