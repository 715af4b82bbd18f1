#include "logic/Bundle/ZipImpl/ZipEntries.h"

#include <quazip5/quacrc32.h>
#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>
#include <quazip5/quazipfileinfo.h>
#include <quazip5/unzip.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <algorithm>

namespace Bundle::ZipEntries {

bool Inflates(const QuaZipFileInfo64& info) {
    return info.uncompressedSize > kRatioFloor && info.uncompressedSize / kMaxRatio > info.compressedSize;
}

namespace {

constexpr qint64 kStoredPiece = qint64(1) << 20;

// Whether the entry is kept as it is, unencrypted, in an archive read from a
// named file: such an entry is copied here in large pieces, where the unzip
// layer would copy it in small ones.
bool CopiesStraight(const QuaZip& zip, const QuaZipFileInfo64& info) {
    return info.method == 0 && !(info.flags & 1) && !zip.getZipName().isEmpty();
}

ReadResult ReadStored(QuaZip& zip, const QuaZipFileInfo64& info, const std::function<bool(const char*, qint64)>& sink) {
    if (info.compressedSize != info.uncompressedSize)
        return ReadResult::Damaged;
    // Opened raw only to have the local header read and the data found.
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly, nullptr, nullptr, true))
        return ReadResult::Damaged;
    const ZPOS64_T offset = unzGetCurrentFileZStreamPos64(zip.getUnzFile());
    entry.close();
    QFile archive(zip.getZipName());
    if (!archive.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !archive.seek(qint64(offset)))
        return ReadResult::Damaged;
    QByteArray piece(int(std::min<quint64>(info.uncompressedSize, kStoredPiece)), Qt::Uninitialized);
    QuaCrc32 crc;
    quint64 left = info.uncompressedSize;
    while (left > 0) {
        const qint64 wanted = qint64(std::min<quint64>(left, quint64(piece.size())));
        if (archive.read(piece.data(), wanted) != wanted)
            return ReadResult::Damaged;
        crc.update(QByteArray::fromRawData(piece.constData(), int(wanted)));
        if (!sink(piece.constData(), wanted))
            return ReadResult::SinkFailed;
        left -= quint64(wanted);
    }
    return crc.value() == info.crc ? ReadResult::Complete : ReadResult::Damaged;
}

}  // namespace

ReadResult ReadCurrent(QuaZip& zip, qint64 limit, const std::function<bool(const char*, qint64)>& sink) {
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info))
        return ReadResult::Damaged;
    if (info.uncompressedSize > quint64(limit) || Inflates(info))
        return ReadResult::TooLarge;
    if (CopiesStraight(zip, info))
        return ReadStored(zip, info, sink);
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
