#include "logic/Stabilization/StabilizedName.h"

#include <interface/Stabilization/Object.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>

#include <cstdint>

namespace Stabilization {

namespace {

QString number(long long value) { return QString::number(static_cast<std::int32_t>(value)); }

}  // namespace

QString stabilizedStem(const QString& description, const QString& sourcePath, const Object* parameters,
                       long long duration) {
    const QFileInfo file(sourcePath);
    QString values;
    if (parameters)
        values = number(parameters->shakiness) + number(parameters->accuracy) + number(parameters->stepsize) +
                 number(parameters->smoothing) + number(parameters->optzoom) +
                 number(parameters->sourcePositionOriginal) + number(duration);
    const QString key = description + file.fileName() + QString::number(file.size()) +
                        QString::number(file.lastModified().toMSecsSinceEpoch()) + values;
    const QByteArray bytes = key.toUtf8().trimmed().toLower();
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

}  // namespace Stabilization
