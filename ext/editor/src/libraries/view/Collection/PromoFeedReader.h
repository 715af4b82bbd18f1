#pragma once

#include "view/Collection/PromoItemDesc.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <string>
#include <vector>

namespace EditorCollection {

// The most bytes of a feed document, and the largest picture in it (bytes
// of the PNG file and pixels on each side); larger ones are refused.
constexpr int maxPromoFeedBytes = 1024 * 1024;
constexpr int maxPromoPictureBytes = 512 * 1024;
constexpr int maxPromoPictureSide = 1024;

// What a feed document gave: its tiles in feed order, and the warnings of
// what was refused. Without `valid` the document was refused whole and
// `warnings` holds why.
struct PromoFeed {
    bool valid = false;
    std::vector<PromoItemDesc> items;
    std::vector<QString> warnings;
};

// Reads a promotion feed document (JSON, "schemaVersion" 1). A button
// whose id or description key `isTakenKey` reports as a text key in use,
// or whose id repeats an earlier one, is refused with a warning, so that
// a feed never renames anything else.
PromoFeed readPromoFeed(const QByteArray& document, const std::function<bool(const std::string&)>& isTakenKey);

// The PNG picture of a Base64 text (white space ignored); null when the
// text does not decode, is no PNG or the picture exceeds the caps.
QPixmap decodePromoPicture(const QString& base64);

}  // namespace EditorCollection
