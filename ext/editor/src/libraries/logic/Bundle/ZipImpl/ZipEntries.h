#pragma once

#include <QtCore/QtGlobal>

#include <functional>

class QByteArray;
class QuaZip;
struct QuaZipFileInfo64;
class QString;
class QStringList;

// Reading zip entries safely, for the zip reader and the unpacking of a zip.
namespace Bundle::ZipEntries {

enum class ReadResult {
    Complete,
    // The entry states more bytes than the limit, or than its compressed
    // size makes plausible.
    TooLarge,
    // The entry can't be opened, its data is cut short, runs past its stated
    // size or does not match its checksum.
    Damaged,
    // The sink refused a piece.
    SinkFailed,
};

// Entries that state more than this many bytes, and more than kMaxRatio
// times their compressed size, are refused unread: real projects (XML and
// PNG) stay far below that ratio, while a few compressed megabytes could
// otherwise inflate to gigabytes.
constexpr quint64 kRatioFloor = quint64(1) << 20;
constexpr quint64 kMaxRatio = 200;

// Whether the entry states an expansion past the ratio above.
bool Inflates(const QuaZipFileInfo64& info);

// Whether the entry states more bytes than `limit`, or inflates past the
// ratio above.
bool StatesTooMuch(const QuaZipFileInfo64& info, qint64 limit);

// Reads the current entry of `zip` (open for unzipping) piece by piece into
// `sink`. Its stated sizes are checked against `limit` and the ratio before
// anything is inflated, and the reading stops as soon as more bytes than
// stated have come out. Pieces already handed over stay with the sink
// whatever the result.
ReadResult ReadCurrent(QuaZip& zip, qint64 limit, const std::function<bool(const char*, qint64)>& sink);

// Reads the current entry of `zip` whole, with the checks and the result of
// ReadCurrent; `content` gets the entry only when it is Complete. A deflated
// entry whose data inflates to its stated size and checksum is inflated
// straight into place in one pass; any other is read as ReadCurrent reads it.
ReadResult ReadWhole(QuaZip& zip, qint64 limit, QByteArray& content);

// The first name of the list that names the same file as an earlier one once
// cleaned ("a//b", "./a/b" and "a/b/" all name "a/b"); null when there is none.
QString FirstDuplicate(const QStringList& names);

}  // namespace Bundle::ZipEntries
