#include "logic/Bundle/ZipImpl/ZipWriter.h"

#include "logic/Bundle/ContentName.h"
#include "logic/Bundle/ZipImpl/ZipTools.h"

#include <basekit/Exception.h>
#include <basekit/PartFile.h>

#include <boost/exception/errinfo_errno.hpp>
#include <glog/logging.h>
#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>
#include <quazip5/quazipnewinfo.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QFile>

#include <cerrno>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace Bundle {

// Throws from the function that fails, which the exception records.
#define FAIL_WITH(description) KORVEL_THROW(Korvel::Exception(), (description).toStdString())
// The same for a failed write, with the errno that the system gave it (0
// when none), as boost::errinfo_errno.
#define FAIL_WRITING(description, cause) \
    KORVEL_THROW(Korvel::Exception() << boost::errinfo_errno(cause), (description).toStdString())

struct ZipWriter::Impl {
    explicit Impl(const QString& path) : path(path) {
        const QDir folder = QFileInfo(path).absoluteDir();
        if (!folder.exists())
            QDir().mkpath(folder.absolutePath());
        LOG(INFO) << QStringLiteral("Create ZIP archive %1").arg(path).toStdString();
        try {
            part = std::make_unique<Korvel::Core::PartFile>(QFile::encodeName(path).toStdString());
        } catch (const std::system_error&) {
            FAIL_WITH(QStringLiteral("Can not create ZIP archive %1").arg(path));
        }
        if (!temporary.open(part->handle(), QIODevice::ReadWrite, QFileDevice::DontCloseHandle))
            FAIL_WITH(QStringLiteral("Can not create ZIP archive %1").arg(path));
        // The new file takes the place of the old one with the old one's
        // permissions; a first save gets those of any new file.
        const QFileInfo existing(path);
        if (existing.exists())
            temporary.setPermissions(existing.permissions());
        zip.setIoDevice(&temporary);
        zip.setAutoClose(false);
        zip.setFileNameCodec("UTF-8");
        zip.setUtf8Enabled(true);
        if (!zip.open(QuaZip::mdCreate))
            FAIL_WITH(QStringLiteral("Can not create ZIP archive %1").arg(path));
    }

    ~Impl() {
        if (zip.isOpen())
            zip.close();
    }

    void addContent(const QString& name, const QByteArray& content) {
        LOG(INFO) << QStringLiteral("Write file %1 in archive %2").arg(name, path).toStdString();
        if (committed || failed || !IsInsideName(name)) {
            failed = true;
            const QString text = QStringLiteral("Can not open file %1 in archive %2 for writing").arg(name, path);
            LOG(INFO) << text.toStdString();
            FAIL_WITH(text);
        }
        QuaZipFile entry(&zip);
        // What a failed write below leaves, and nothing older.
        errno = 0;
        if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION,
                        false, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY)) {
            failed = true;
            const QString text = QStringLiteral("Can not open file %1 in archive %2 for writing").arg(name, path);
            LOG(INFO) << text.toStdString();
            FAIL_WITH(text);
        }
        const qint64 written = entry.write(content);
        entry.close();
        if (written != content.size() || entry.getZipError() != ZIP_OK || zip.getZipError() != ZIP_OK) {
            const int cause = errno;
            failed = true;
            FAIL_WRITING(QStringLiteral("Can not write content to file %1 in archive %2").arg(name, path), cause);
        }
    }

    void commit() {
        if (committed)
            FAIL_WITH(QStringLiteral("ZIP archive %1 is already complete").arg(path));
        if (failed)
            FAIL_WITH(QStringLiteral("Can not complete ZIP archive %1 after a failed write").arg(path));
        failed = true;
        errno = 0;
        zip.close();
        if (zip.getZipError() != ZIP_OK || !temporary.flush() || ::fsync(part->handle()) != 0) {
            const int cause = errno;
            FAIL_WRITING(QStringLiteral("Can not write ZIP archive %1").arg(path), cause);
        }
        temporary.close();
        ValidateBundle(QFile::decodeName(part->path().c_str()));
        try {
            part->commit();
        } catch (const std::system_error&) {
            FAIL_WITH(QStringLiteral("Can not replace %1 by the saved archive").arg(path));
        }
        failed = false;
        committed = true;
    }

    const QString path;
    // The archive's bytes until they take the place of the file at the path,
    // and the device that writes them.
    std::unique_ptr<Korvel::Core::PartFile> part;
    QFile temporary;
    QuaZip zip;
    bool failed = false;
    bool committed = false;
};

ZipWriter::ZipWriter(const QString& path) : impl_(std::make_unique<Impl>(path)) {}

ZipWriter::~ZipWriter() = default;

bool ZipWriter::AddContent(const QString& name, const QByteArray& content) {
    impl_->addContent(name, content);
    return true;
}

void ZipWriter::Commit() {
    impl_->commit();
}

}  // namespace Bundle
