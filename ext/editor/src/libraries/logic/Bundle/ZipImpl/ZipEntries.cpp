#include "logic/Bundle/ZipImpl/ZipEntries.h"

#include <libdeflate.h>
#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>
#include <quazip5/quazipfileinfo.h>
#include <quazip5/unzip.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace Bundle::ZipEntries {

bool Inflates(const QuaZipFileInfo64& info) {
    return info.uncompressedSize > kRatioFloor && info.uncompressedSize / kMaxRatio > info.compressedSize;
}

bool StatesTooMuch(const QuaZipFileInfo64& info, qint64 limit) {
    return info.uncompressedSize > quint64(limit) || Inflates(info);
}

namespace {

constexpr qint64 kStoredPiece = qint64(1) << 20;

// Whether the entry is kept as it is, unencrypted, in an archive read from a
// named file: such an entry is copied here in large pieces, where the unzip
// layer would copy it in small ones.
bool CopiesStraight(const QuaZip& zip, const QuaZipFileInfo64& info) {
    return info.method == 0 && !(info.flags & 1) && !zip.getZipName().isEmpty();
}

// Where the data of the current entry starts in the archive, once its local
// header is checked as opening it checks it; false when it does not open.
bool DataOffset(QuaZip& zip, qint64& offset) {
    // Opened raw only to have the local header read and the data found.
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly, nullptr, nullptr, true))
        return false;
    offset = qint64(unzGetCurrentFileZStreamPos64(zip.getUnzFile()));
    entry.close();
    return true;
}

ReadResult ReadStored(QuaZip& zip, const QuaZipFileInfo64& info, const std::function<bool(const char*, qint64)>& sink) {
    if (info.compressedSize != info.uncompressedSize)
        return ReadResult::Damaged;
    qint64 offset = 0;
    if (!DataOffset(zip, offset))
        return ReadResult::Damaged;
    QFile archive(zip.getZipName());
    if (!archive.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !archive.seek(offset))
        return ReadResult::Damaged;
    QByteArray piece(int(std::min<quint64>(info.uncompressedSize, kStoredPiece)), Qt::Uninitialized);
    quint32 crc = 0;
    quint64 left = info.uncompressedSize;
    while (left > 0) {
        const qint64 wanted = qint64(std::min<quint64>(left, quint64(piece.size())));
        if (archive.read(piece.data(), wanted) != wanted)
            return ReadResult::Damaged;
        crc = libdeflate_crc32(crc, piece.constData(), std::size_t(wanted));
        if (!sink(piece.constData(), wanted))
            return ReadResult::SinkFailed;
        left -= quint64(wanted);
    }
    return crc == info.crc ? ReadResult::Complete : ReadResult::Damaged;
}

// The `size` bytes at `offset` of the archive, read from its device or, for
// an archive read by name, from its file; null when they can't be read.
QByteArray ReadAt(const QuaZip& zip, qint64 offset, quint64 size) {
    QFile named(zip.getZipName());
    QIODevice* archive = zip.getIoDevice();
    if (!archive) {
        if (!named.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return QByteArray();
        archive = &named;
    }
    if (archive->isSequential() || size > quint64(INT_MAX) || offset > archive->size() ||
        size > quint64(archive->size() - offset) || !archive->seek(offset))
        return QByteArray();
    QByteArray bytes(int(size), Qt::Uninitialized);
    return archive->read(bytes.data(), bytes.size()) == bytes.size() ? bytes : QByteArray();
}

// Inflates a deflated, unencrypted entry into `content` in one pass over
// its data, as the unzip layer inflates it: true only when it comes out
// without fault at exactly its stated size and checksum, which the unzip
// layer would then read too. Anything else is left to that layer to judge.
bool InflatesWhole(QuaZip& zip, const QuaZipFileInfo64& info, QByteArray& content) {
    if (info.method != Z_DEFLATED || (info.flags & 1) || info.uncompressedSize == 0 ||
        info.uncompressedSize > quint64(INT_MAX) || info.compressedSize == 0)
        return false;
    qint64 offset = 0;
    if (!DataOffset(zip, offset))
        return false;
    QByteArray packed = ReadAt(zip, offset, info.compressedSize);
    if (packed.isNull())
        return false;
    QByteArray inflated(int(info.uncompressedSize), Qt::Uninitialized);
    z_stream stream{};
    // Raw deflate data, as a zip holds it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(inflated.data());
    stream.avail_out = uInt(inflated.size());
    const int status = inflate(&stream, Z_SYNC_FLUSH);
    const bool whole = (status == Z_OK || status == Z_STREAM_END) && !stream.msg && stream.avail_out == 0;
    inflateEnd(&stream);
    if (!whole || libdeflate_crc32(0, inflated.constData(), std::size_t(inflated.size())) != info.crc)
        return false;
    content.swap(inflated);
    return true;
}

}  // namespace

ReadResult ReadCurrent(QuaZip& zip, qint64 limit, const std::function<bool(const char*, qint64)>& sink) {
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info))
        return ReadResult::Damaged;
    if (StatesTooMuch(info, limit))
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

ReadResult ReadWhole(QuaZip& zip, qint64 limit, QByteArray& content) {
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info))
        return ReadResult::Damaged;
    if (StatesTooMuch(info, limit))
        return ReadResult::TooLarge;
    if (InflatesWhole(zip, info, content))
        return ReadResult::Complete;
    QByteArray bytes;
    const auto result = ReadCurrent(zip, limit, [&](const char* data, qint64 size) {
        // Room for what the entry states, once it has opened.
        if (bytes.capacity() == 0)
            bytes.reserve(int(info.uncompressedSize));
        bytes.append(data, int(size));
        return true;
    });
    if (result == ReadResult::Complete)
        content.swap(bytes);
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
