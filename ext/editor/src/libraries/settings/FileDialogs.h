#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <string>
#include <vector>

// The file, folder and project choosers of the editor. Each returns cleaned
// paths, or an empty answer when the user cancels, and remembers the folder
// the user went to where noted. GUI thread only; the dialogs are modal.
namespace Filesystem {

// Media kinds of `openFiles`, combinable.
enum MediaKind {
    VideoKind = 1,
    AudioKind = 2,
    ImageKind = 4,
};

// Chosen media files; DVD files are refused with a warning and screen-capture
// projects are replaced by their recordings.
QStringList openFiles(int kinds);
QStringList openFilesForGroups(const std::vector<std::string>& groups, const QString& caption,
                               const QString& folder, const QString& leadingFilter);
QStringList openStockedAudioFiles(const QString& folder);

// Importable files below a chosen folder.
QStringList openDirectory();
// Image files below a chosen folder.
QStringList openDirectoryAllImages();
QString browseDirectory(const QString& currentPath);
// The deepest existing folder reached along the path.
QString closestPath(const QString& path);

QString openProject(const QString& folder);
QString saveProject(const QString& proposedPath);

// A replacement for a missing file; empty when cancelled or when files of
// its kind cannot be searched for.
QString findMissingFile(const QString& missingPath);
// Asks about each missing file and fills the map from missing path to the
// path to use; false when the user aborted.
bool findMissingFiles(QStringList missingPaths, QMap<QString, QString>& replacements);

}  // namespace Filesystem
