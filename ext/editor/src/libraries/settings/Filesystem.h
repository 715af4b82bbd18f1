#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Importable media kinds, folder expansion and path checks. Extension
// patterns are "*." followed by the lower-cased extension. GUI thread only.
namespace Filesystem {

QStringList videoExtensions();
QStringList pictureExtensions();
QStringList musicExtensions();
// Video, then picture, then music patterns.
QStringList supportedClipFileExtensions();

// Paths of the importable files below the folder: a folder's own files
// first, then each subfolder's, depth first. Runs pending GUI events once
// per folder level. Symbolic links and hidden entries are skipped.
QStringList parseDirectory(const QString& folder);

// Cleaned paths of the existing entries whose suffix is in the set (bare
// extensions, exact case unless told otherwise).
QStringList extractFiles(const QStringList& paths, const QSet<QString>& extensions,
                         Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
// Cleaned paths of the existing project files among the paths, their
// extension in any case.
QStringList extractProjectFiles(const QStringList& paths);

// Separators collapsed, "." and ".." resolved, native separators, white
// space trimmed.
QString cleanPath(const QString& path);
QStringList cleanPath(const QStringList& paths);

// False, with "Unsupported symbols" as the reason, when a part of the path
// holds one of : * ? " < > | (a leading drive such as "C:" is allowed).
bool isPathValid(const QString& path, QString* reason);

void showFile(const QString& path);

QString moviesLocation();
QString musicLocation();
QString picturesLocation();

}  // namespace Filesystem
