#include "logic/Stabilization/Leftovers.h"

#include <settings/Settings.h>

#include <QtCore/QFile>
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
    for (const QString& path : Settings::stabilizerLeftovers())
        if (QFile::exists(path) && !QFile::remove(path))
            LOG(WARNING) << "Can not delete the stabilizer's leftover file " << path.toStdString();
    Settings::setStabilizerLeftovers({});
}

}  // namespace Stabilization::Leftovers
