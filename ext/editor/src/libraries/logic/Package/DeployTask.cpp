#include <logic/Package/DeployTask.h>

#include <logic/Bundle/ZipImpl/ZipTools.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <glog/logging.h>

namespace Package {

namespace {

// What a package may unpack to at most.
Bundle::ExtractLimits packageLimits() {
    Bundle::ExtractLimits limits;
    limits.maxTotalSize = qint64(2) << 30;
    limits.maxEntries = 20000;
    return limits;
}

// A hidden name beside `folder` that no package identifier takes.
QString besideName(const QString& folder, const char* what) {
    const QFileInfo target(folder);
    return target.absolutePath() + QLatin1String("/.") + target.fileName() + QLatin1Char('.') +
           QLatin1String(what) + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128);
}

}  // namespace

DeployTask::DeployTask(const QString& archive, const QString& folder) : archive_(archive), folder_(folder) {}

void DeployTask::execute(Task::Object::Reporter*) {
    const QString partial = besideName(folder_, "partial");
    // Made here, where several tasks may come at once, not by the unpacking.
    QDir().mkpath(QFileInfo(folder_).absolutePath());
    QString error;
    if (Bundle::ExtractAll(archive_, partial, &error, packageLimits()).isEmpty()) {
        QDir(partial).removeRecursively();
        LOG(ERROR) << "Can not extract kpacket with error:" << error.toStdString() << " ("
                   << archive_.toStdString() << ")";
        return;
    }
    // An earlier folder of the identifier (one that did not load) gives way.
    const QString old = besideName(folder_, "old");
    const bool replaced = QFileInfo::exists(folder_);
    if (replaced && !QDir().rename(folder_, old)) {
        QDir(partial).removeRecursively();
        LOG(ERROR) << "Can not replace the package folder " << folder_.toStdString();
        return;
    }
    if (!QDir().rename(partial, folder_)) {
        QDir(partial).removeRecursively();
        if (replaced)
            QDir().rename(old, folder_);
        LOG(ERROR) << "Can not put the package folder in place: " << folder_.toStdString();
        return;
    }
    if (replaced)
        QDir(old).removeRecursively();
    succeeded_ = true;
}

}  // namespace Package
