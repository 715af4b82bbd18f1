#include "logic/Bundle/ZipImpl/ZipEntries.h"

#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>
#include <quazip5/quazipfileinfo.h>

#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace Bundle::ZipEntries {

bool Inflates(const QuaZipFileInfo64& info) {
    return info.uncompressedSize > kRatioFloor && info.uncompressedSize / kMaxRatio > info.compressedSize;
}

ReadResult ReadCurrent(QuaZip& zip, qint64 limit, const std::function<bool(const char*, qint64)>& sink) {
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info))
        return ReadResult::Damaged;
    if (info.uncompressedSize > quint64(limit) || Inflates(info))
        return ReadResult::TooLarge;
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
        return ReadResult::Damaged;
    char piece[64 * 1024];
    qint64 total = 0;
    ReadResult result = ReadResult::Complete;
    for (;;) {
        const qint64 count = entry.read(piece, sizeof piece);
        if (count < 0) {
            result = ReadResult::Damaged;
            break;
        }
        if (count == 0)
            break;
        total += count;
        // More than the entry states is damage, found before it costs more.
        if (quint64(total) > info.uncompressedSize) {
            result = ReadResult::Damaged;
            break;
        }
        if (!sink(piece, count)) {
            result = ReadResult::SinkFailed;
            break;
        }
    }
    // Closing checks the checksum of an entry read to its end.
    entry.close();
    if (result == ReadResult::Complete &&
        (entry.getZipError() != UNZ_OK || quint64(total) != info.uncompressedSize))
        result = ReadResult::Damaged;
    return result;
}

QString FirstDuplicate(const QStringList& names) {
    QSet<QString> seen;
    for (const QString& name : names) {
        const QString cleaned = QDir::cleanPath(name);
        if (seen.contains(cleaned))
            return name;
        seen.insert(cleaned);
    }
    return QString();
}

}  // namespace Bundle::ZipEntries
