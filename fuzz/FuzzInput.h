#pragma once

// What the fuzz targets that read files share: a quiet application object,
// the run's scratch folder, each input written to a file there, and the
// check that a folder holds nothing else than it should.

#include <glog/logging.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace FuzzInput {

// The readers' queries want an application object; their log lines would
// only slow the runs down.
inline void quietApplication(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    FLAGS_minloglevel = google::GLOG_FATAL;
}

// The run's scratch folder, made once: in memory where the system has a
// memory file system, as writing, truncating and removing files and
// folders on a disk takes longer than most runs.
inline QDir scratch() {
    static const QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                          ? QStringLiteral("/dev/shm/reelmont-fuzz-XXXXXX")
                                          : QDir::temp().filePath(QStringLiteral("reelmont-fuzz-XXXXXX")));
    if (!folder.isValid())
        std::abort();
    return QDir(folder.path());
}

// The input as the file `name` of `folder`; aborts when it cannot be written.
// The file of the input before goes first: truncating it would have a disk
// file system write its blocks out on close.
inline QString write(const QDir& folder, const QString& name, const std::uint8_t* data, std::size_t size) {
    const QString path = folder.filePath(name);
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}

// Every entry of `folder`, hidden ones included.
inline QStringList entries(const QDir& folder) {
    return folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Aborts when `folder` holds an entry not named in `allowed`.
inline void expectOnly(const QDir& folder, const QStringList& allowed) {
    for (const QString& name : entries(folder))
        if (!allowed.contains(name))
            std::abort();
}

}  // namespace FuzzInput
