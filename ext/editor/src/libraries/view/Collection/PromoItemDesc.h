#pragma once

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QPixmap>

#include <map>
#include <set>
#include <string>

namespace EditorCollection {

class CollectionItemBase;

// The description of one promotion tile: what it shows, where, for which
// locales, and the link that a click opens.
struct PromoItemDesc {
    // The picture for every locale; a picture of the current locale wins.
    QPixmap pixmap;
    std::map<std::string, QPixmap> localeImages;
    QSize imageSize;
    // The model-text key of the name and the tile's tag.
    std::string id;
    // The model-text key of the description: "Desc " and the id.
    std::string description;
    QString url;
    std::set<std::string> categories;
    std::set<std::string> locales;
    // Shown in every locale, whatever `locales` holds.
    bool allLocales = false;
    // Name and description texts per locale; none for tiles whose texts
    // come from the program's translations.
    std::map<std::string, QString> names;
    std::map<std::string, QString> descriptions;
    QString collection;
    // The tile once created; its scene owns it.
    CollectionItemBase* item = nullptr;
    std::string statisticsKey;

    bool shownIn(const std::string& locale) const { return allLocales || locales.count(locale) > 0; }
};

}  // namespace EditorCollection
