#include "logic/Download/Location.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace Download::Details {

namespace {

// The absolute path with the existing part's links resolved; empty when the
// path is relative, has "." or ".." parts, or passes a dangling link.
QString resolved(const QString& path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return {};
    const QString native = QDir::fromNativeSeparators(path);
    for (const QString& part : native.split(QLatin1Char('/')))
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return {};
    QStringList missing;
    QFileInfo info(QDir::cleanPath(native));
    while (!info.exists() && !info.isSymLink()) {
        missing.prepend(info.fileName());
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return {};
        info = QFileInfo(parent);
    }
    const QString existing = info.canonicalFilePath();
    if (existing.isEmpty())
        return {};
    return missing.isEmpty() ? existing : QDir::cleanPath(existing + QLatin1Char('/') + missing.join(QLatin1Char('/')));
}

}  // namespace

bool isInsideFolders(const QString& location, const QStringList& folders) {
    const QString target = resolved(location);
    if (target.isEmpty())
        return false;
    for (const QString& folder : folders) {
        const QString base = resolved(folder);
        if (!base.isEmpty() && target.startsWith(base == QLatin1String("/") ? base : base + QLatin1Char('/')) &&
            target != base)
            return true;
    }
    return false;
}

}  // namespace Download::Details
