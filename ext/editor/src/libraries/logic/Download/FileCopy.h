#pragma once

#include <QtCore/QString>

namespace Download::Details {

// Writes a copy of the file `source` at `target` through a temporary file
// beside it that is renamed into place, making the missing folders; false
// when the copy cannot be read or written whole.
bool copyFile(const QString& source, const QString& target);

}  // namespace Download::Details
