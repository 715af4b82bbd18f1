#include "settings/MimeUtils.h"

#include "settings/FolderWalk.h"
#include "settings/Settings.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>

namespace MimeUtils {

namespace {

// The local path of the URL; empty for anything but a local file.
QString localPath(const QUrl& url) {
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// "*." and the lower-cased suffix; empty when the path has no suffix.
QString patternOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? QString() : QStringLiteral("*.") + suffix.toLower();
}

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QSet<QString> projectPatterns() {
    const QStringList patterns = Settings::projectFileOpenFilter().split(QLatin1Char(' '), Qt::KeepEmptyParts);
    return QSet<QString>(patterns.begin(), patterns.end());
}

}  // namespace

bool isUrlListContainsSupportedFile(const QList<QUrl>& urls, const QSet<QString>& patterns, bool acceptFolders) {
    for (const QUrl& url : urls) {
        const QString path = localPath(url);
        if (path.isEmpty())
            continue;
        const QString pattern = patternOf(path);
        if (!pattern.isEmpty() && patterns.contains(pattern))
            return true;
        if (acceptFolders && isFolder(path))
            return true;
    }
    return false;
}

bool isMimeDataContainsSupportedFile(const QMimeData* data, const QSet<QString>& patterns, bool acceptFolders) {
    if (!data || !data->hasUrls())
        return false;
    return isUrlListContainsSupportedFile(data->urls(), patterns, acceptFolders);
}

bool isMimeDataContainsProjectFiles(const QMimeData* data) {
    return isMimeDataContainsSupportedFile(data, projectPatterns(), false);
}

QStringList extractFiles(const QMimeData* data, const QSet<QString>& patterns) {
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    QStringList filters(patterns.begin(), patterns.end());
    filters.removeAll(QStringLiteral("*."));
    for (const QUrl& url : data->urls()) {
        const QString path = localPath(url);
        if (path.isEmpty())
            continue;
        const QString pattern = patternOf(path);
        if (!pattern.isEmpty() && patterns.contains(pattern))
            files << QFileInfo(path).absoluteFilePath();
        if (isFolder(path))
            files << parseDirectory(path, filters);
    }
    return files;
}

QStringList extractProjectFiles(const QMimeData* data) {
    return extractFiles(data, projectPatterns());
}

QStringList parseDirectory(const QString& folder, const QStringList& nameFilters) {
    return Filesystem::Details::walkFolder(folder, nameFilters, false);
}

void packFiles(QMimeData* data, const QList<QString>& paths) {
    if (!data)
        return;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
}

}  // namespace MimeUtils
