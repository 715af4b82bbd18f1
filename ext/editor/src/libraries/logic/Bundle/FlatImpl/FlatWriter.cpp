#include "logic/Bundle/FlatImpl/FlatWriter.h"

#include "logic/Bundle/FlatImpl/FolderPath.h"

#include <basekit/Exception.h>

#include <glog/logging.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace Bundle {

FlatWriter::FlatWriter(const QString& folder) : folder_(folder) {
    if (!QFileInfo::exists(folder))
        QDir().mkpath(QFileInfo(folder).absoluteFilePath());
}

bool FlatWriter::AddContent(const QString& name, const QByteArray& content) {
    QString path = FolderPath::Inside(folder_, name);
    // Sub-folders are made only below a path known to stay inside.
    if (!path.isNull() && !QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        path = FolderPath::Inside(folder_, name);
    }
    QFile file(path);
    if (path.isNull() || !file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush()) {
        LOG(INFO) << QStringLiteral("Write file %1 in archive %2").arg(name, folder_).toStdString();
        KORVEL_THROW(Korvel::Exception(), QStringLiteral("Error while saving archive %1").arg(folder_).toStdString());
    }
    return true;
}

}  // namespace Bundle
