#include "settings/QtAids.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace Korvel::Util {

QString GetStandardPath(QStandardPaths::StandardLocation location) {
    const QString path = QStandardPaths::writableLocation(location);
    return path.isEmpty() ? QDir::homePath() : path;
}

QString GetKorvelLibraryPath(const QString& libraryName) {
    return QDir(GetStandardPath(QStandardPaths::MoviesLocation)).filePath(libraryName);
}

std::vector<std::uint8_t> QByteArrayToVectorByte(const QByteArray& bytes) {
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

QByteArray VectorByteToQByteArray(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

void ExploreSingleFile(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

}  // namespace Korvel::Util
