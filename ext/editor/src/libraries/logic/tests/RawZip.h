#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <optional>
#include <vector>

// Zip files built byte by byte, so that tests can make the archives that a
// well-behaved zip library refuses to write: names that climb out, links,
// repeated names, lying sizes and checksums.
namespace RawZip {

struct Entry {
    QByteArray name;
    QByteArray data;
    bool deflate = false;
    // The Unix mode in the top half of the external attributes; 0 for none.
    quint32 unixMode = 0100644;
    // Overrides of what the headers state; -1 keeps the truth.
    qint64 statedSize = -1;
    qint64 statedCrc = -1;
    // The bytes the archive holds for the entry in place of its data,
    // deflated or not as they come; none keeps the data.
    std::optional<QByteArray> held = std::nullopt;
};

// The raw deflate data of `data`, as a zip holds it.
QByteArray deflated(const QByteArray& data);

QByteArray build(const std::vector<Entry>& entries);

// `size` zero bytes, deflated: a small entry that expands a lot.
Entry zeros(const QByteArray& name, int size);

}  // namespace RawZip
