#include "logic/Bundle/ZipImpl/ZipReader.h"

#include "logic/Bundle/ZipImpl/ArchiveDevice.h"
#include "logic/Bundle/ZipImpl/ZipEntries.h"

#include <glog/logging.h>
#include <quazip5/quazip.h>
#include <quazip5/quazipfileinfo.h>

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
#include <QtCore/QStringList>

namespace Bundle {

struct ZipReader::Impl {
    Impl(const QString& path, qint64 maxContentSize) : path(path), maxContentSize(maxContentSize) {
        zip.setFileNameCodec("UTF-8");
    }

    // An archive with one name twice is refused: which of the two is read
    // would depend on the tool.
    bool open() {
        if (zip.isOpen())
            return true;
        // A fresh device each time: closing the archive closed the last.
        std::unique_ptr<QIODevice> opened = OpenArchiveDevice(path);
        zip.setIoDevice(opened.get());
        device = std::move(opened);
        if (!zip.open(QuaZip::mdUnzip))
            return false;
        if (!ZipEntries::FirstDuplicate(zip.getFileNameList()).isNull()) {
            zip.close();
            return false;
        }
        return true;
    }

    const QString path;
    // Outlives the archive, which closes it.
    std::unique_ptr<QIODevice> device;
    QuaZip zip;
    const qint64 maxContentSize;
};

ZipReader::ZipReader(const QString& path, qint64 maxContentSize)
    : impl_(std::make_unique<Impl>(path, maxContentSize)) {}

ZipReader::~ZipReader() = default;

bool ZipReader::GetContent(const QString& name, QByteArray& content) const {
    if (!impl_->open() || !impl_->zip.setCurrentFile(name, QuaZip::csSensitive))
        return false;
    const auto result = ZipEntries::ReadWhole(impl_->zip, impl_->maxContentSize, content);
    if (result == ZipEntries::ReadResult::TooLarge)
        LOG(WARNING) << "The entry " << name.toStdString() << " of a bundle states too many bytes to read";
    return result == ZipEntries::ReadResult::Complete;
}

bool ZipReader::IsTooLarge(const QString& name) const {
    QuaZipFileInfo64 info;
    return impl_->open() && impl_->zip.setCurrentFile(name, QuaZip::csSensitive) &&
           impl_->zip.getCurrentFileInfo(&info) && ZipEntries::StatesTooMuch(info, impl_->maxContentSize);
}

}  // namespace Bundle
