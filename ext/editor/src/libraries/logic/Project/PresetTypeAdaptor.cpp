#include "logic/Project/PresetTypeAdaptor.h"

#include "logic/Project/Archive.h"

#include <scenevector/SvgPaint.h>

#include <QtGui/QColor>

#include <map>
#include <utility>

namespace {

// SVG texts painted in a colour, by text and colour: presets repeat their
// pictures, and painting one reads it whole.
using Painted = std::map<std::pair<QString, QRgb>, QString>;

// Moves the pen colour of the SVG item `data` into its SVG text.
void colourSvg(Archive::Element& data, Painted& painted) {
    const QString value = QStringLiteral("value");
    Archive::Element color = data.firstChildElement(QStringLiteral("outline")).firstChildElement(QStringLiteral("color"));
    bool ok = false;
    QRgb argb = color.attribute(value).toUInt(&ok);
    if (!ok)
        argb = 0;
    if (!color.isNull())
        color.setAttribute(value, QStringLiteral("0"));
    Archive::Element text = data.firstDescendant(QStringLiteral("text"));
    if (text.isNull())
        return;
    const QString svg = text.attribute(value);
    auto found = painted.find({svg, argb});
    if (found == painted.end()) {
        const QColor colour = QColor::fromRgba(argb);
        found = painted.emplace(std::make_pair(svg, argb), SvgPaint::painted(svg, colour, colour)).first;
    }
    text.setAttribute(value, found->second);
}

}  // namespace

void PresetTypeAdaptor::adapt(Archive::Document& document) {
    if (document.archives().size() != 1)
        return;
    const QString type = QStringLiteral("type");
    const QString value = QStringLiteral("value");
    const QString int32 = QStringLiteral("int32_t");
    Painted painted;
    for (Archive::Element preset : document.objects({"Overlay::Preset"})) {
        const Archive::Element items = preset.firstDescendant(QStringLiteral("items"));
        int presetType = 1;
        for (const Archive::Element& item : items.descendants(QStringLiteral("Item"))) {
            Archive::Element data = item.firstChildElement(QStringLiteral("Data"));
            Archive::Element itemType = data.firstChildElement(type);
            const long long kind = itemType.intAttribute(value);
            int features = 0;
            if (kind == 3) {
                itemType.setAttribute(value, QStringLiteral("2"));
                presetType = 2;
                features = 1;
            } else if (kind == 2) {
                colourSvg(data, painted);
            }
            if (!data.isNull())
                data.appendChild(Archive::valueElement(document, QStringLiteral("features"), int32,
                                                       QString::number(features)));
        }
        preset.appendChild(Archive::valueElement(document, type, int32, QString::number(presetType)));
    }
}
