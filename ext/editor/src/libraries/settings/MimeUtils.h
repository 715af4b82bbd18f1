#pragma once

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QMimeData;
class QUrl;

// Local files in drag-and-drop data. A target names what it accepts as a
// set of "*." patterns with lower-case extensions; a dropped path matches by
// its lower-cased suffix. Paths without a suffix and URLs that are not local
// files never match. Null data is refused. GUI thread only.
namespace MimeUtils {

bool isMimeDataContainsSupportedFile(const QMimeData* data, const QSet<QString>& patterns, bool acceptFolders);
bool isUrlListContainsSupportedFile(const QList<QUrl>& urls, const QSet<QString>& patterns, bool acceptFolders);
bool isMimeDataContainsProjectFiles(const QMimeData* data);

// Absolute paths of the matching files in URL order; a dropped folder is
// followed by the matching files below it.
QStringList extractFiles(const QMimeData* data, const QSet<QString>& patterns);
QStringList extractProjectFiles(const QMimeData* data);

// The files below the folder that match the name filters, ignoring case.
QStringList parseDirectory(const QString& folder, const QStringList& nameFilters);

// Replaces the URLs of the data with local-file URLs of the paths.
void packFiles(QMimeData* data, const QList<QString>& paths);

}  // namespace MimeUtils
