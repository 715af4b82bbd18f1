#pragma once

#include <util/Dialog/Dialog.h>

#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <functional>

namespace Filesystem::Details {

// Asks what to do about a missing file, given its name and its folder.
using MissingFileQuestion = std::function<Dialog::MissingFileAnswer(const QString& name, const QString& folder)>;
// Lets the user pick a replacement for the missing path; empty when cancelled.
using MissingFileSearch = std::function<QString(const QString& missingPath)>;

// The loop of Filesystem::findMissingFiles over its two questions. After a
// replacement is found, the other missing files are looked for at the same
// place relative to the replacement's folder, but never outside that folder.
bool relocateMissingFiles(QStringList missingPaths, QMap<QString, QString>& replacements,
                          const MissingFileQuestion& ask, const MissingFileSearch& search);

}  // namespace Filesystem::Details
