#pragma once

#include <QtCore/QtGlobal>

#include <functional>

class QuaZip;
class QString;
class QStringList;

// Reading zip entries safely, for the zip reader and the unpacking of a zip.
namespace Bundle::ZipEntries {

enum class ReadResult {
    Complete,
    // The entry states or expands to more bytes than the limit.
    TooLarge,
    // The entry can't be opened, its data is cut short or does not match
    // its checksum or stated size.
    Damaged,
    // The sink refused a piece.
    SinkFailed,
};

// Reads the current entry of `zip` (open for unzipping) piece by piece into
// `sink`, stopping as soon as more than `limit` bytes have come out. Pieces
// already handed over stay with the sink whatever the result.
ReadResult ReadCurrent(QuaZip& zip, qint64 limit, const std::function<bool(const char*, qint64)>& sink);

// The first name of the list that names the same file as an earlier one once
// cleaned ("a//b", "./a/b" and "a/b/" all name "a/b"); null when there is none.
QString FirstDuplicate(const QStringList& names);

}  // namespace Bundle::ZipEntries
