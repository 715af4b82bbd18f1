#include "logic/Bundle/ZipImpl/ZipReader.h"

#include "logic/Bundle/ZipImpl/ZipEntries.h"

#include <quazip5/quazip.h>

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

namespace Bundle {

struct ZipReader::Impl {
    Impl(const QString& path, qint64 maxContentSize) : zip(path), maxContentSize(maxContentSize) {
        zip.setFileNameCodec("UTF-8");
    }

    // An archive with one name twice is refused: which of the two is read
    // would depend on the tool.
    bool open() {
        if (zip.isOpen())
            return true;
        if (!zip.open(QuaZip::mdUnzip))
            return false;
        if (!ZipEntries::FirstDuplicate(zip.getFileNameList()).isNull()) {
            zip.close();
            return false;
        }
        return true;
    }

    QuaZip zip;
    const qint64 maxContentSize;
};

ZipReader::ZipReader(const QString& path, qint64 maxContentSize)
    : impl_(std::make_unique<Impl>(path, maxContentSize)) {}

ZipReader::~ZipReader() = default;

bool ZipReader::GetContent(const QString& name, QByteArray& content) const {
    if (!impl_->open() || !impl_->zip.setCurrentFile(name, QuaZip::csSensitive))
        return false;
    QByteArray bytes;
    const auto result = ZipEntries::ReadCurrent(impl_->zip, impl_->maxContentSize, [&bytes](const char* data, qint64 size) {
        bytes.append(data, int(size));
        return true;
    });
    if (result != ZipEntries::ReadResult::Complete)
        return false;
    content.swap(bytes);
    return true;
}

}  // namespace Bundle
