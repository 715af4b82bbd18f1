#include "logic/Project/TitleAdaptorSunLabel.h"

#include "logic/Project/Archive.h"


namespace Project {

void TitleAdaptorSunLabel::adapt(Archive::Document& document) {
    const Archive::Element archive = Archive::singleArchive(document);
    if (archive.isNull())
        return;
    for (const Archive::Element& preset : document.objects({"Overlay::Preset"})) {
        const Archive::Element tag = preset.firstDescendant(QStringLiteral("tag"));
        if (tag.attribute(QStringLiteral("value")) != QLatin1String("SunLabel"))
            continue;
        QVector<Archive::Element> items = preset.descendants(QStringLiteral("Item"));
        // With a single item there is nothing to exchange: renumbering it
        // alone would leave its array without an item 1.
        if (items.size() < 2)
            continue;
        items[0].setAttribute(QStringLiteral("index"), QStringLiteral("2"));
        items[1].setAttribute(QStringLiteral("index"), QStringLiteral("1"));
    }
}

}  // namespace Project
