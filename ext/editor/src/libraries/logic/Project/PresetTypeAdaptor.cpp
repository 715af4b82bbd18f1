#include "logic/Project/PresetTypeAdaptor.h"

#include "logic/Project/Archive.h"

#include <scenevector/SvgItem.h>

#include <QtGui/QColor>
#include <QtXml/QDomDocument>

namespace {

// Moves the pen colour of the SVG item `data` into its SVG text.
void colourSvg(QDomElement& data) {
    const QString value = QStringLiteral("value");
    QDomElement color = data.firstChildElement(QStringLiteral("outline")).firstChildElement(QStringLiteral("color"));
    bool ok = false;
    QRgb argb = color.attribute(value).toUInt(&ok);
    if (!ok)
        argb = 0;
    if (!color.isNull())
        color.setAttribute(value, QStringLiteral("0"));
    QDomElement text = data.elementsByTagName(QStringLiteral("text")).item(0).toElement();
    SvgItem item(text.attribute(value));
    item.setFillColor(QColor::fromRgba(argb));
    item.setOutlineColor(QColor::fromRgba(argb));
    if (!text.isNull())
        text.setAttribute(value, item.toSvgText());
}

}  // namespace

void PresetTypeAdaptor::adapt(QDomDocument& document) {
    const QVector<QDomElement> archives = Archive::descendants(document, QStringLiteral("Archive"));
    if (archives.size() != 1)
        return;
    const QString type = QStringLiteral("type");
    const QString value = QStringLiteral("value");
    const QString int32 = QStringLiteral("int32_t");
    for (QDomElement preset : Archive::descendants(archives.front(), QStringLiteral("RootObject"))) {
        if (preset.attribute(type) != QLatin1String("Overlay::Preset"))
            continue;
        const QDomElement items = preset.elementsByTagName(QStringLiteral("items")).item(0).toElement();
        int presetType = 1;
        for (const QDomElement& item : Archive::descendants(items, QStringLiteral("Item"))) {
            QDomElement data = item.firstChildElement(QStringLiteral("Data"));
            QDomElement itemType = data.firstChildElement(type);
            const long long kind = Archive::extractValue(itemType.attribute(value), 0LL);
            int features = 0;
            if (kind == 3) {
                itemType.setAttribute(value, QStringLiteral("2"));
                presetType = 2;
                features = 1;
            } else if (kind == 2) {
                colourSvg(data);
            }
            if (!data.isNull())
                data.appendChild(Archive::valueElement(document, QStringLiteral("features"), int32,
                                                       QString::number(features)));
        }
        preset.appendChild(Archive::valueElement(document, type, int32, QString::number(presetType)));
    }
}
