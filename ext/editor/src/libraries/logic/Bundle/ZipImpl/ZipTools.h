#pragma once

#include <QtCore/QtGlobal>

class QString;
class QStringList;

namespace Bundle {

// Throws Korvel::Exception ("Saved archive %1 can not be opened again.
// Error: %2", with quazip's error code) when the zip at `path` can't be
// opened for reading; its entries are not checked.
void ValidateBundle(const QString& path);

// What an unpacked zip may take at most.
struct ExtractLimits {
    // Bytes of all entries together, as they come out of the archive.
    qint64 maxTotalSize = qint64(4) << 30;
    int maxEntries = 100000;
};

// Unpacks every entry of the zip `archive` into `folder` (created, with
// its missing parents, when missing) under its entry name and returns the paths of the files written;
// an empty list on failure, with the reason in `error` when given.
//
// Nothing is written outside the folder: before anything is written, the
// archive is refused when it can't be opened, holds more entries than the
// limit, an entry whose name is absolute, holds a backslash or a part "..",
// a symbolic link or another special file, one name twice, or entries that
// state more bytes than the limit. While unpacking, an entry that expands
// past the limit, a damaged entry, a folder or a file of the folder that is
// a link leading outside it, or a file that can't be written stops the
// unpacking and removes the files and folders created so far, the target
// folder included when the unpacking made it.
QStringList ExtractAll(const QString& archive, const QString& folder, QString* error = nullptr,
                       const ExtractLimits& limits = ExtractLimits());

}  // namespace Bundle
