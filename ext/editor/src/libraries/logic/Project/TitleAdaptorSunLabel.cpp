#include "logic/Project/TitleAdaptorSunLabel.h"

#include "logic/Project/Archive.h"

#include <QtXml/QDomDocument>

namespace Project {

void TitleAdaptorSunLabel::adapt(QDomDocument& document) {
    const QDomElement archive = Archive::singleArchive(document);
    if (archive.isNull())
        return;
    for (const QDomElement& preset : Archive::descendants(archive, QStringLiteral("RootObject"))) {
        if (preset.attribute(QStringLiteral("type")) != QLatin1String("Overlay::Preset"))
            continue;
        const QDomElement tag = preset.elementsByTagName(QStringLiteral("tag")).item(0).toElement();
        if (tag.attribute(QStringLiteral("value")) != QLatin1String("SunLabel"))
            continue;
        QVector<QDomElement> items = Archive::descendants(preset, QStringLiteral("Item"));
        // With a single item there is nothing to exchange: renumbering it
        // alone would leave its array without an item 1.
        if (items.size() < 2)
            continue;
        items[0].setAttribute(QStringLiteral("index"), QStringLiteral("2"));
        items[1].setAttribute(QStringLiteral("index"), QStringLiteral("1"));
    }
}

}  // namespace Project
