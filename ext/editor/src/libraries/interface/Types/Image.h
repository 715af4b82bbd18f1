#pragma once

#include <relaybus/Object.h>

#include <QtGui/QPixmap>

namespace Types {

// A picture that is also a routing object; held by model objects as a
// pointer to const.
class Image : public QPixmap, public virtual PubSub::Object {
public:
    Image() = default;
    Image(const QPixmap& pixmap) : QPixmap(pixmap) {}
};

}  // namespace Types
