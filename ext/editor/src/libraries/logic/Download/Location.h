#pragma once

#include <QtCore/QStringList>

namespace Download::Details {

// True when `location` is an absolute path without "." or ".." parts that,
// with the symbolic links of its existing part resolved, lies inside one of
// `folders` (below it, not the folder itself).
bool isInsideFolders(const QString& location, const QStringList& folders);

}  // namespace Download::Details
