#include "logic/Stabilization/Leftovers.h"

#include <settings/Settings.h>

#include <basekit/PartFile.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <glog/logging.h>

#include <mutex>

namespace Stabilization::Leftovers {

namespace {

std::mutex& lock() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

void record(const QString& path) {
    std::lock_guard<std::mutex> guard(lock());
    QStringList paths = Settings::stabilizerLeftovers();
    if (!paths.contains(path)) {
        paths << path;
        Settings::setStabilizerLeftovers(paths);
    }
}

void forget(const QString& path) {
    std::lock_guard<std::mutex> guard(lock());
    QStringList paths = Settings::stabilizerLeftovers();
    if (paths.removeAll(path) > 0)
        Settings::setStabilizerLeftovers(paths);
}

void removeAll() {
    std::lock_guard<std::mutex> guard(lock());
    QSet<QString> folders;
    for (const QString& path : Settings::stabilizerLeftovers()) {
        if (QFile::exists(path) && !QFile::remove(path))
            LOG(WARNING) << "Can not delete the stabilizer's leftover file " << path.toStdString();
        folders.insert(QFileInfo(path).absolutePath());
    }
    // The encoder's unfinished parts beside them.
    for (const QString& folder : folders)
        Korvel::Core::PartFile::removeLeftovers(QFile::encodeName(folder).toStdString());
    Settings::setStabilizerLeftovers({});
}

}  // namespace Stabilization::Leftovers
