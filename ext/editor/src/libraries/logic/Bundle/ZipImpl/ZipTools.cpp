#include "logic/Bundle/ZipImpl/ZipTools.h"

#include "logic/Bundle/ContentName.h"
#include "logic/Bundle/ZipImpl/ArchiveDevice.h"
#include "logic/Bundle/ZipImpl/ZipEntries.h"

#include <basekit/Exception.h>

#include <glog/logging.h>
#include <quazip5/quazip.h>
#include <quazip5/quazipfileinfo.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QIODevice>
#include <QtCore/QStringList>

#include <vector>

namespace Bundle {

void ValidateBundle(const QString& path) {
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        KORVEL_THROW(Korvel::Exception(), QStringLiteral("Saved archive %1 can not be opened again. Error: %2")
                                              .arg(path)
                                              .arg(zip.getZipError())
                                              .toStdString());
    zip.close();
}

namespace {

// The kind of file an entry's Unix mode (the top half of its external
// attributes) states; 0 when it states none.
quint32 unixFileType(const QuaZipFileInfo64& info) {
    return (info.externalAttr >> 16) & 0170000;
}
constexpr quint32 kRegular = 0100000;
constexpr quint32 kFolder = 0040000;
constexpr quint32 kLink = 0120000;

// One unpacking; a failure removes what it created.
class Extraction {
public:
    Extraction(const QString& archive, const QString& folder, const ExtractLimits& limits)
        : archive_(archive),
          folder_(folder),
          limits_(limits),
          device_(OpenArchiveDevice(archive)),
          zip_(device_.get()) {
        zip_.setFileNameCodec("UTF-8");
    }

    QStringList run(QString* error) {
        if (!check() || !unpack()) {
            removeCreated();
            LOG(WARNING) << error_.toStdString();
            if (error)
                *error = error_;
            return {};
        }
        return extracted_;
    }

private:
    bool refuse(const QString& text) {
        error_ = text;
        return false;
    }

    bool refuseEntry(const QString& name, const char* what) {
        return refuse(QStringLiteral("Entry %1 of ZIP archive %2 %3").arg(name, archive_, QLatin1String(what)));
    }

    bool refuseSize() {
        return refuse(QStringLiteral("ZIP archive %1 expands past %2 bytes").arg(archive_).arg(limits_.maxTotalSize));
    }

    // Everything the central directory tells, before a byte is written.
    bool check() {
        if (!zip_.open(QuaZip::mdUnzip))
            return refuse(QStringLiteral("Can not open ZIP archive %1. Error: %2").arg(archive_).arg(zip_.getZipError()));
        if (zip_.getEntriesCount() > limits_.maxEntries)
            return refuse(
                QStringLiteral("ZIP archive %1 holds more than %2 entries").arg(archive_).arg(limits_.maxEntries));
        const QList<QuaZipFileInfo64> entries = zip_.getFileInfoList64();
        if (zip_.getZipError() != UNZ_OK)
            return refuse(QStringLiteral("ZIP archive %1 is damaged").arg(archive_));
        QStringList names;
        quint64 stated = 0;
        for (const QuaZipFileInfo64& entry : entries) {
            if (!IsInsideName(entry.name))
                return refuseEntry(entry.name, "leaves the target folder");
            const quint32 type = unixFileType(entry);
            if (type == kLink)
                return refuseEntry(entry.name, "is a symbolic link");
            if (type != 0 && type != kRegular && type != kFolder)
                return refuseEntry(entry.name, "is not a file or a folder");
            stated += entry.uncompressedSize;
            if (stated > quint64(limits_.maxTotalSize))
                return refuseSize();
            names << entry.name;
        }
        const QString duplicate = ZipEntries::FirstDuplicate(names);
        if (!duplicate.isNull())
            return refuseEntry(duplicate, "occurs more than once");
        if (!makeFolders(folder_) || (canonicalFolder_ = QFileInfo(folder_).canonicalFilePath()).isEmpty())
            return refuse(QStringLiteral("Can not create folder %1").arg(folder_));
        return true;
    }

    bool unpack() {
        for (bool more = zip_.goToFirstFile(); more; more = zip_.goToNextFile()) {
            const QString name = zip_.getCurrentFileName();
            const QString target = QDir(folder_).filePath(QDir::cleanPath(name));
            if (name.endsWith(QLatin1Char('/'))) {
                if (!makeFolders(target))
                    return refuseEntry(name, "leaves the target folder");
                continue;
            }
            if (!makeFolders(QFileInfo(target).absolutePath()) || QFileInfo(target).isSymLink())
                return refuseEntry(name, "leaves the target folder");
            if (!unpackFile(name, target))
                return false;
        }
        if (zip_.getZipError() != UNZ_OK)
            return refuse(QStringLiteral("ZIP archive %1 is damaged").arg(archive_));
        return true;
    }

    bool unpackFile(const QString& name, const QString& target) {
        QFile file(target);
        const bool existed = file.exists();
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return refuse(QStringLiteral("Can not write %1 while extracting ZIP archive %2").arg(target, archive_));
        if (!existed)
            createdFiles_.push_back(target);
        const auto result = ZipEntries::ReadCurrent(zip_, limits_.maxTotalSize - total_,
                                                    [&file](const char* data, qint64 size) {
                                                        return file.write(data, size) == size;
                                                    });
        file.close();
        switch (result) {
        case ZipEntries::ReadResult::TooLarge:
            return refuseSize();
        case ZipEntries::ReadResult::Damaged:
            return refuseEntry(name, "is damaged");
        case ZipEntries::ReadResult::SinkFailed:
            return refuse(QStringLiteral("Can not write %1 while extracting ZIP archive %2").arg(target, archive_));
        case ZipEntries::ReadResult::Complete:
            break;
        }
        if (file.error() != QFileDevice::NoError)
            return refuse(QStringLiteral("Can not write %1 while extracting ZIP archive %2").arg(target, archive_));
        total_ += file.size();
        extracted_ << target;
        return true;
    }

    // Anywhere before the target folder exists (it is being made).
    bool inside(const QString& path) const {
        if (canonicalFolder_.isEmpty())
            return true;
        const QString canonical = QFileInfo(path).canonicalFilePath();
        return canonical == canonicalFolder_ || canonical.startsWith(canonicalFolder_ + QLatin1Char('/'));
    }

    // Creates the missing folders of `path`, after checking that the nearest
    // one that exists lies inside the target folder (it may be a link).
    bool makeFolders(const QString& path) {
        QStringList missing;
        QString existing = QFileInfo(path).absoluteFilePath();
        while (!QFileInfo(existing).exists() && !QFileInfo(existing).isSymLink()) {
            missing.prepend(existing);
            existing = QFileInfo(existing).absolutePath();
        }
        if (!QFileInfo(existing).isDir() || !inside(existing))
            return false;
        for (const QString& folder : missing) {
            if (!QDir().mkdir(folder))
                return false;
            createdFolders_.push_back(folder);
        }
        return true;
    }

    void removeCreated() {
        for (const QString& file : createdFiles_)
            QFile::remove(file);
        for (auto folder = createdFolders_.rbegin(); folder != createdFolders_.rend(); ++folder)
            QDir().rmdir(*folder);
    }

    const QString archive_;
    const QString folder_;
    const ExtractLimits limits_;
    // Outlives the archive, which closes it.
    std::unique_ptr<QIODevice> device_;
    QuaZip zip_;
    QString canonicalFolder_;
    qint64 total_ = 0;
    QStringList extracted_;
    std::vector<QString> createdFiles_;
    std::vector<QString> createdFolders_;
    QString error_;
};

}  // namespace

QStringList ExtractAll(const QString& archive, const QString& folder, QString* error, const ExtractLimits& limits) {
    return Extraction(archive, folder, limits).run(error);
}

}  // namespace Bundle
