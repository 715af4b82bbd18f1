#include "qtaids/FileSize.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>

namespace Korvel::Util {

QString FormatFileSize(long long bytes, int precision, int unit, int kiloSize) {
    static const QStringList units{QStringLiteral("B"), QStringLiteral("KB"), QStringLiteral("MB"),
                                   QStringLiteral("GB"), QStringLiteral("TB")};
    const double kilo = kiloSize > 1 ? kiloSize : 1024;
    double value = static_cast<double>(bytes);
    int chosen = 0;
    if (unit > 0) {
        chosen = std::min(unit, static_cast<int>(units.size()) - 1);
        value /= std::pow(kilo, chosen);
    } else {
        while (chosen + 1 < units.size() && std::fabs(value) >= kilo) {
            value /= kilo;
            ++chosen;
        }
    }
    QString number;
    if (precision >= 0) {
        number = QString::number(value, 'f', precision);
    } else {
        number = QString::number(value, 'f', chosen == 0 ? 0 : 1);
        if (number.endsWith(QLatin1String(".0")))
            number.chop(2);
    }
    return number + QLatin1Char(' ') + units.at(chosen);
}

}  // namespace Korvel::Util
