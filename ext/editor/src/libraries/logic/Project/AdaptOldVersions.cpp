#include "logic/Project/AdaptOldVersions.h"

#include <basekit/Exception.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace Project {

void adaptOldVersions(int version, QByteArray&) {
    if (version < kCurrentVersion)
        KORVEL_THROW(Korvel::Exception(), QStringLiteral("Can not migrate a project of version %1 to version %2")
                                              .arg(version)
                                              .arg(kCurrentVersion)
                                              .toStdString());
    if (version > kCurrentVersion)
        KORVEL_THROW(Korvel::Exception(),
                     QStringLiteral("Can not read a project of version %1: it is newer than version %2")
                         .arg(version)
                         .arg(kCurrentVersion)
                         .toStdString());
}

}  // namespace Project
