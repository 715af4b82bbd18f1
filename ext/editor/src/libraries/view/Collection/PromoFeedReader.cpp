#include "view/Collection/PromoFeedReader.h"

#include <QtCore/QBuffer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <algorithm>
#include <cmath>

namespace EditorCollection {
namespace {

// An integer value, 0 for anything else.
int integer(const QJsonValue& value) {
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (std::floor(number) != number || std::abs(number) > 2147483647.0)
        return 0;
    return static_cast<int>(number);
}

std::string utf8(const QJsonValue& value) {
    return value.toString().toUtf8().toStdString();
}

std::set<std::string> strings(const QJsonValue& value) {
    std::set<std::string> result;
    for (const QJsonValue& element : value.toArray())
        if (element.isString())
            result.insert(utf8(element));
    return result;
}

int side(const QJsonValue& value) {
    return std::clamp(integer(value), 0, maxPromoPictureSide);
}

PromoItemDesc readButton(const QJsonObject& button) {
    PromoItemDesc desc;
    const QJsonObject image = button.value(QStringLiteral("image")).toObject();
    desc.pixmap = decodePromoPicture(image.value(QStringLiteral("general")).toString());
    const QJsonObject size = button.value(QStringLiteral("imageSize")).toObject();
    desc.imageSize = QSize(side(size.value(QStringLiteral("width"))), side(size.value(QStringLiteral("height"))));
    desc.id = utf8(button.value(QStringLiteral("id")));
    desc.description = "Desc " + desc.id;
    desc.url = button.value(QStringLiteral("url")).toString();
    desc.collection = button.value(QStringLiteral("collection")).toString();
    desc.statisticsKey = utf8(button.value(QStringLiteral("statisticsKey")));
    desc.categories = strings(button.value(QStringLiteral("categories")));
    desc.locales = strings(button.value(QStringLiteral("locales")));
    const QJsonObject names = button.value(QStringLiteral("name")).toObject();
    const QJsonObject descriptions = button.value(QStringLiteral("description")).toObject();
    for (const std::string& locale : desc.locales) {
        const QString key = QString::fromStdString(locale);
        desc.names[locale] = names.value(key).toString();
        desc.descriptions[locale] = descriptions.value(key).toString();
        if (image.contains(key))
            desc.localeImages[locale] = decodePromoPicture(image.value(key).toString());
    }
    return desc;
}

}  // namespace

QPixmap decodePromoPicture(const QString& base64) {
    static const QRegularExpression space(QStringLiteral("\\s"));
    QString text = base64;
    text.remove(space);
    const auto decoded = QByteArray::fromBase64Encoding(text.toUtf8(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() > maxPromoPictureBytes)
        return QPixmap();
    QBuffer buffer;
    buffer.setData(decoded.decoded);
    QImageReader reader(&buffer, "png");
    // The size comes from the header: a huge picture is refused unread.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxPromoPictureSide || size.height() > maxPromoPictureSide)
        return QPixmap();
    const QImage picture = reader.read();
    return picture.isNull() ? QPixmap() : QPixmap::fromImage(picture);
}

PromoFeed readPromoFeed(const QByteArray& document, const std::function<bool(const std::string&)>& isTakenKey) {
    PromoFeed feed;
    if (document.size() > maxPromoFeedBytes) {
        feed.warnings.push_back(QStringLiteral("Collection promo button feed file is too large"));
        return feed;
    }
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(document, &error);
    if (error.error != QJsonParseError::NoError) {
        feed.warnings.push_back(QStringLiteral("Failed to parse collection promo button feed file: ") +
                                error.errorString());
        return feed;
    }
    const QJsonObject root = json.object();
    if (integer(root.value(QStringLiteral("schemaVersion"))) != 1) {
        feed.warnings.push_back(QStringLiteral("Unsupported collection promo button feed file schema"));
        return feed;
    }
    feed.valid = true;
    std::set<std::string> ids;
    for (const QJsonValue& element : root.value(QStringLiteral("buttons")).toArray()) {
        PromoItemDesc desc = readButton(element.toObject());
        if (ids.count(desc.id) || isTakenKey(desc.id) || isTakenKey(desc.description)) {
            feed.warnings.push_back(QStringLiteral("Refused collection promo button \"%1\": its id is a text key in use")
                                        .arg(QString::fromStdString(desc.id)));
            continue;
        }
        ids.insert(desc.id);
        feed.items.push_back(std::move(desc));
    }
    return feed;
}

}  // namespace EditorCollection
