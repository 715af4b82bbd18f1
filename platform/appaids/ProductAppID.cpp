#include "appaids/ProductAppID.h"

#include <QtCore/QStringList>

namespace Korvel::Core {

namespace {
const QChar versionSeparator = QLatin1Char('.');
}

Version Version::FromString(const QString& text) {
    Version version;
    const QStringList parts = text.split(versionSeparator);
    for (int i = 0; i < parts.size() && i < int(version.numbers.size()); ++i) {
        bool ok = false;
        const int number = parts[i].toInt(&ok);
        if (!ok)
            break;
        version.numbers[size_t(i)] = number;
    }
    return version;
}

QString Version::ToString() const {
    QStringList parts;
    for (int number : numbers)
        parts << QString::number(number);
    return parts.join(versionSeparator);
}

}  // namespace Korvel::Core

namespace Korvel::App {

namespace {
const QChar fieldSeparator = QLatin1Char('|');
}

ProductAppID::ProductAppID(const QString& text) {
    const QStringList fields = text.split(fieldSeparator);
    if (fields.size() != 4)
        return;
    organizationId_ = fields[0];
    productId_ = fields[1];
    version_ = Core::Version::FromString(fields[2]);
    appId_ = fields[3];
    UpdateText();
}

ProductAppID::ProductAppID(const QString& organizationId, const QString& productId, const Core::Version& version,
                           const QString& appId)
    : organizationId_(organizationId), productId_(productId), version_(version), appId_(appId) {
    UpdateText();
}

void ProductAppID::SetAppID(const QString& appId) {
    appId_ = appId;
    UpdateText();
}

bool ProductAppID::IsValid() const {
    if (productId_.isEmpty() || version_.numbers[0] == -1)
        return false;
    for (int number : version_.numbers)
        if (number < -1)
            return false;
    return true;
}

void ProductAppID::UpdateText() {
    text_ = QStringList{organizationId_, productId_, version_.ToString(), appId_}.join(fieldSeparator);
}

}  // namespace Korvel::App
