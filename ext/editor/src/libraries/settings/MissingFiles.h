#pragma once

#include <util/Dialog/Dialog.h>

#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <functional>

namespace Filesystem::Details {

// Asks what to do about a media path that can not be opened.
using MissingFileQuestion = std::function<Dialog::MissingFileAnswer(const QString& path)>;
// Lets the user pick a replacement for the missing path; empty when cancelled.
using MissingFileSearch = std::function<QString(const QString& missingPath)>;

// The loop of Filesystem::findMissingFiles over its two questions. After a
// replacement is found, the other missing files are looked for at the same
// place relative to the replacement's folder, but never outside that folder.
bool relocateMissingFiles(QStringList missingPaths, QMap<QString, QString>& replacements,
                          const MissingFileQuestion& ask, const MissingFileSearch& search);

// The question for the path as the user should hear it: a missing file by
// its name and folder, something else there, or a web address, for what it
// is.
Dialog::MissingFileAnswer askAboutMissingFile(const QString& path);

}  // namespace Filesystem::Details
