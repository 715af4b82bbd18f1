#include "settings/FolderWalk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

namespace Filesystem::Details {

QStringList walkFolder(const QString& folder, const QStringList& nameFilters, bool processEvents) {
    if (processEvents)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    QStringList result;
    if (nameFilters.isEmpty())
        return result;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(nameFilters, QDir::Files | QDir::NoSymLinks))
        result << dir.filePath(name);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        result << walkFolder(dir.filePath(name), nameFilters, processEvents);
    return result;
}

}  // namespace Filesystem::Details
