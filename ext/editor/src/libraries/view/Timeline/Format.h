#pragma once

#include <QtCore/QString>

namespace Format {

// A duration by its non-zero parts, largest first: "1h", "1m 30s",
// "1s 500ms"; empty for 0. The units are translated in the context
// "QTranslator".
QString formatSignificant(qint64 ms);

// A duration as hours, minutes and seconds, "01:02:03", each at least two
// digits; with milliseconds "01:02:03.004".
QString formatFull(long long ms, bool withMilliseconds);

}  // namespace Format
