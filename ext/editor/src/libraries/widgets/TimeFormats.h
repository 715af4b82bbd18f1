#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QTime;

namespace KWidgets {

// The first of `formats` that writes `time` with the least loss: the time
// is written and read back with each format, and the absolute difference
// counts. A format whose text does not read back loses everything. Empty
// when `formats` is.
QString leastLossTimeFormat(const QTime& time, const QStringList& formats);

}  // namespace KWidgets
