#include "logic/Bundle/FlatImpl/FolderPath.h"

#include "logic/Bundle/ContentName.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

namespace Bundle::FolderPath {

QString Inside(const QString& folder, const QString& name) {
    if (!IsInsideName(name))
        return QString();
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return QString();
    const QString path = folder + QDir::separator() + name;
    // A link that leads nowhere can't be resolved; writing through it would
    // create its target, wherever that is.
    QString existing = path;
    while (!QFileInfo(existing).exists()) {
        if (QFileInfo(existing).isSymLink())
            return QString();
        existing = QFileInfo(existing).absolutePath();
    }
    const QString resolved = QFileInfo(existing).canonicalFilePath();
    if (resolved != root && !resolved.startsWith(root + QLatin1Char('/')))
        return QString();
    return path;
}

}  // namespace Bundle::FolderPath
