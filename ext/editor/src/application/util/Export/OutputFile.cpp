#include "util/Export/OutputFile.h"

#include <settings/Filesystem.h>

#include <QtCore/QDir>

namespace Export {

QString outputFilePath(const QString& folder, const QString& name, const QString& extension) {
    const QString suffix = QLatin1Char('.') + extension;
    const bool named =
        !extension.isEmpty() && name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive);
    return Filesystem::cleanPath(
        QStringLiteral("%1%2%3%4").arg(folder, QString(QDir::separator()), name, named ? QString() : suffix));
}

}  // namespace Export
