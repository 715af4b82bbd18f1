#pragma once

#include <QtCore/QStringList>

namespace Filesystem::Details {

// The files below the folder whose names match a filter (ignoring case):
// the folder's own files, then each subfolder's, depth first. Symbolic
// links and hidden entries are skipped; a missing folder or no filter gives
// nothing.
// With `processEvents` set, pending GUI events run once per folder level.
QStringList walkFolder(const QString& folder, const QStringList& nameFilters, bool processEvents);

}  // namespace Filesystem::Details
