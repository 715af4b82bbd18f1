#include "logic/Download/FileCopy.h"

#include <glog/logging.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace Download::Details {

bool copyFile(const QString& source, const QString& target) {
    QFile in(source);
    const QFileInfo info(target);
    QSaveFile out(info.absoluteFilePath());
    if (!in.open(QIODevice::ReadOnly) || !QDir().mkpath(info.absolutePath()) || !out.open(QIODevice::WriteOnly)) {
        LOG(WARNING) << "Cannot copy " << source.toStdString() << " to " << target.toStdString();
        return false;
    }
    constexpr qint64 chunk = 1 << 16;
    while (!in.atEnd()) {
        const QByteArray data = in.read(chunk);
        if (data.isEmpty() || out.write(data) != data.size()) {
            LOG(WARNING) << "Cannot copy " << source.toStdString() << " to " << target.toStdString();
            out.cancelWriting();
            return false;
        }
    }
    if (!out.commit()) {
        LOG(WARNING) << "Cannot move the copy of " << source.toStdString() << " into " << target.toStdString();
        return false;
    }
    return true;
}

}  // namespace Download::Details
