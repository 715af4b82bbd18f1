#pragma once

#include <QtCore/QStandardPaths>

#include <cstdint>
#include <vector>

class QByteArray;
class QString;

namespace Korvel::Util {

// The platform's folder of that kind; the home folder when it has none.
QString GetStandardPath(QStandardPaths::StandardLocation location);

// The full folder of the media library of that name, inside the movies folder.
QString GetKorvelLibraryPath(const QString& libraryName);

std::vector<std::uint8_t> QByteArrayToVectorByte(const QByteArray& bytes);
QByteArray VectorByteToQByteArray(const std::vector<std::uint8_t>& bytes);

// Shows the folder of the file in the system's file browser.
void ExploreSingleFile(const QString& path);

}  // namespace Korvel::Util
