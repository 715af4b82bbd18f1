#include "TimeFormats.h"

#include <QtCore/QTime>

#include <cstdlib>
#include <limits>

namespace KWidgets {

QString leastLossTimeFormat(const QTime& time, const QStringList& formats) {
    QString best;
    long long bestLoss = std::numeric_limits<long long>::max();
    for (const QString& format : formats) {
        const QTime readBack = QTime::fromString(time.toString(format), format);
        const long long loss = readBack.isValid()
                                   ? std::llabs(static_cast<long long>(readBack.msecsSinceStartOfDay()) -
                                                time.msecsSinceStartOfDay())
                                   : std::numeric_limits<long long>::max() - 1;
        if (best.isNull() || loss < bestLoss) {
            best = format;
            bestLoss = loss;
        }
    }
    return best;
}

}  // namespace KWidgets
