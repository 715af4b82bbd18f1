#include "logic/Media/FileStamp.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>

namespace Media {

FileStamp stampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

}  // namespace Media
