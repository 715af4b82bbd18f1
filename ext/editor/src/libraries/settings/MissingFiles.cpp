#include "settings/MissingFiles.h"

#include "settings/Filesystem.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace Filesystem::Details {

namespace {

// The path at the same place relative to `newFolder` as `path` is to
// `oldFolder`; empty when the path is not below the old folder.
QString reroot(const QString& path, const QString& oldFolder, const QString& newFolder) {
    const QString relative = QDir(oldFolder).relativeFilePath(path);
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative == QLatin1String("..") ||
        relative.startsWith(QLatin1String("../")))
        return {};
    const QString candidate = cleanPath(QDir(newFolder).filePath(relative));
    const QString root = cleanPath(newFolder);
    if (!candidate.startsWith(root.endsWith(QDir::separator()) ? root : root + QDir::separator()))
        return {};
    return candidate;
}

}  // namespace

bool relocateMissingFiles(QStringList missingPaths, QMap<QString, QString>& replacements,
                          const MissingFileQuestion& ask, const MissingFileSearch& search) {
    while (!missingPaths.isEmpty()) {
        const QString path = missingPaths.takeFirst();
        const QFileInfo missing(path);
        switch (ask(path)) {
        case Dialog::Abort:
            return false;
        case Dialog::Skip:
            replacements.insert(path, path);
            break;
        case Dialog::Browse: {
            const QString replacement = search(path);
            if (replacement.isEmpty()) {
                missingPaths.prepend(path);
                break;
            }
            replacements.insert(path, replacement);
            const QString oldFolder = missing.absolutePath();
            const QString newFolder = QFileInfo(replacement).absolutePath();
            for (const QString& other : QStringList(missingPaths)) {
                const QString candidate = reroot(other, oldFolder, newFolder);
                if (!candidate.isEmpty() && QFileInfo(candidate).isFile()) {
                    replacements.insert(other, candidate);
                    missingPaths.removeAll(other);
                }
            }
            break;
        }
        }
    }
    return true;
}

Dialog::MissingFileAnswer askAboutMissingFile(const QString& path) {
    static const QRegularExpression address(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (address.match(path).hasMatch())
        return Dialog::alertUnusableFile(path, Dialog::NotALocalPath);
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return Dialog::alertUnusableFile(path, Dialog::NotARegularFile);
    return Dialog::alertMissingFile(info.fileName(), info.absolutePath());
}

}  // namespace Filesystem::Details
