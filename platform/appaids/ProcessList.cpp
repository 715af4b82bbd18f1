#include "appaids/ProcessList.h"

#include <QtCore/QByteArrayList>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <unistd.h>

namespace Korvel::Core {

namespace {

const QString processRoot = QStringLiteral("/proc");

// Whether the process of the folder `entry` runs as this process's user:
// its real user id, the first of the "Uid:" line of its status.
bool RunsAsThisUser(const QString& entry) {
    QFile file(processRoot + QLatin1Char('/') + entry + QStringLiteral("/status"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.startsWith("Uid:"))
            continue;
        const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
        bool ok = false;
        const uint user = ids.value(0).toUInt(&ok);
        return ok && user == getuid();
    }
    return false;
}

}  // namespace

bool IsProcessRunning(const std::string& executableName, const std::string& moduleArgument) {
    const QByteArray name = QByteArray::fromStdString(executableName);
    const QByteArray module = QByteArray::fromStdString(moduleArgument);
    const QStringList entries = QDir(processRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isProcess = false;
        entry.toLongLong(&isProcess);
        if (!isProcess)
            continue;
        QFile file(processRoot + QLatin1Char('/') + entry + QStringLiteral("/cmdline"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArrayList arguments = file.readAll().split('\0');
        if (arguments.isEmpty() || arguments.first().isEmpty())
            continue;
        const QByteArray program = arguments.first();
        const QByteArray programName = program.mid(program.lastIndexOf('/') + 1);
        if (programName != name || !RunsAsThisUser(entry))
            continue;
        if (module.isEmpty() || arguments.mid(1).contains(module))
            return true;
    }
    return false;
}

std::string ProcessExecutable(long long processId) {
    const QString link = processRoot + QLatin1Char('/') + QString::number(processId) + QStringLiteral("/exe");
    return QFileInfo(link).symLinkTarget().toStdString();
}

AppLocations AppLocations::GetLocations() {
    return AppLocations{Korvel::ioPath(QCoreApplication::applicationDirPath().toStdString())};
}

}  // namespace Korvel::Core
