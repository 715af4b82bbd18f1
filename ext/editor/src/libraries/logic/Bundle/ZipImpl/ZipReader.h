#pragma once

#include <logic/Bundle/IContentReader.h>

#include <QtCore/QtGlobal>

#include <memory>

class QString;

namespace Bundle {

// Reads the entries of a zip archive. The archive is opened by the first
// GetContent and stays open until the reader is destroyed; an archive that
// does not open (missing, not a zip, truncated, or holding one name twice)
// is tried again on every call.
class ZipReader : public IContentReader {
public:
    // The largest content read by default: 256 MiB, several times the
    // archive of a project of ten thousand clips.
    static constexpr qint64 kMaxContentSize = qint64(256) << 20;

    // Keeps the path and does not touch the file. A content that states
    // more than `maxContentSize` bytes, or far more than it takes compressed
    // (see ZipEntries::ReadCurrent), is not read.
    explicit ZipReader(const QString& path, qint64 maxContentSize = kMaxContentSize);
    ~ZipReader() override;

    // The entry named exactly `name` (case-sensitive). False when the
    // archive or the entry can't be read, the entry is damaged (its bytes
    // do not match its checksum or stated size) or it is too large.
    bool GetContent(const QString& name, QByteArray& content) const override;
    // Whether the entry named exactly `name` is there but is not read for
    // the bytes it states (see the constructor).
    bool IsTooLarge(const QString& name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Bundle
