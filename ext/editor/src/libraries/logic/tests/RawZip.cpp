#include "RawZip.h"

#include <quazip5/quacrc32.h>

#include <QtCore/QtEndian>

namespace RawZip {

namespace {

void put16(QByteArray& out, quint32 value) {
    char bytes[2];
    qToLittleEndian<quint16>(quint16(value), bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    out.append(bytes, 4);
}

}  // namespace

// A zlib stream without its two-byte header and four-byte checksum is the
// raw deflate data a zip holds; qCompress puts a four-byte length first.
QByteArray deflated(const QByteArray& data) {
    const QByteArray zlib = qCompress(data, 9);
    return zlib.mid(4 + 2, zlib.size() - 4 - 2 - 4);
}

QByteArray build(const std::vector<Entry>& entries) {
    QByteArray out;
    QByteArray directory;
    for (const Entry& entry : entries) {
        const QByteArray stored = entry.held ? *entry.held : entry.deflate ? deflated(entry.data) : entry.data;
        const quint32 crc = entry.statedCrc >= 0 ? quint32(entry.statedCrc) : QuaCrc32().calculate(entry.data);
        const quint32 size = entry.statedSize >= 0 ? quint32(entry.statedSize) : quint32(entry.data.size());
        const quint32 offset = quint32(out.size());
        const quint32 method = entry.deflate ? 8 : 0;
        // Local header.
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, 0);
        put16(out, method);
        put16(out, 0);
        put16(out, 0x21);
        put32(out, crc);
        put32(out, quint32(stored.size()));
        put32(out, size);
        put16(out, quint32(entry.name.size()));
        put16(out, 0);
        out += entry.name;
        out += stored;
        // Its central directory record, made on Unix (3).
        put32(directory, 0x02014b50);
        put16(directory, 0x0314);
        put16(directory, 20);
        put16(directory, 0);
        put16(directory, method);
        put16(directory, 0);
        put16(directory, 0x21);
        put32(directory, crc);
        put32(directory, quint32(stored.size()));
        put32(directory, size);
        put16(directory, quint32(entry.name.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, entry.unixMode << 16);
        put32(directory, offset);
        directory += entry.name;
    }
    const quint32 directoryOffset = quint32(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint32(entries.size()));
    put16(out, quint32(entries.size()));
    put32(out, quint32(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

Entry zeros(const QByteArray& name, int size) {
    Entry entry;
    entry.name = name;
    entry.data = QByteArray(size, '\0');
    entry.deflate = true;
    return entry;
}

}  // namespace RawZip
