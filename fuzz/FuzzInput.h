#pragma once

// What the fuzz targets that read files share: a quiet application object,
// each input written to a file of the run's scratch folder, and the check
// that a folder holds nothing else than it should.

#include <glog/logging.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <cstdint>
#include <cstdlib>

namespace FuzzInput {

// The readers' queries want an application object; their log lines would
// only slow the runs down.
inline void quietApplication(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    FLAGS_minloglevel = google::GLOG_FATAL;
}

// The input as the file `name` of `folder`; aborts when it cannot be written.
inline QString write(const QDir& folder, const QString& name, const std::uint8_t* data, std::size_t size) {
    const QString path = folder.filePath(name);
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
