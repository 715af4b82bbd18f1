#pragma once

// A disk of a few kilobytes of the test's own (a tmpfs mounted in a
// temporary folder), to write on until it is full, or mounted read-only, to
// take no file even from a root user. Mounting takes a root user allowed to
// mount; where that is refused the disk is not there and the test skips
// with `refusal()`.

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace TestSupport {

class SmallDisk {
public:
    explicit SmallDisk(int kilobytes, bool readOnly = false) {
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
        if (::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs",
                    MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0), options.c_str()) != 0)
            refusal_ = QStringLiteral("A small disk can not be mounted here (%1); it takes a root user who may mount.")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~SmallDisk() {
        if (refusal_.isEmpty())
            ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Empty when the disk is there.
    const QString& refusal() const { return refusal_; }
    QString path(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    QString folder() const { return folder_.path(); }

    // Takes the disk's free space to its last byte with one file; whether
    // it is full.
    bool fill() const {
        const int file = ::open(QFile::encodeName(path(QStringLiteral(".filler"))).constData(),
                                O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (file < 0)
            return false;
        const char block[4096] = {};
        for (std::size_t size = sizeof block; size > 0;) {
            if (::write(file, block, size) < 0) {
                if (errno != ENOSPC)
                    break;
                size /= 2;
            }
        }
        const bool full = ::write(file, block, 1) < 0 && errno == ENOSPC;
        ::close(file);
        return full;
    }

private:
    QTemporaryDir folder_;
    QString refusal_;
};

}  // namespace TestSupport
