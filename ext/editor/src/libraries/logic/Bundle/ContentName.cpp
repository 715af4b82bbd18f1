#include "logic/Bundle/ContentName.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace Bundle {

bool IsInsideName(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0)))
        return false;
    bool namesAFile = false;
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return false;
        if (part != QLatin1String("."))
            namesAFile = true;
    }
    return namesAFile;
}

}  // namespace Bundle
