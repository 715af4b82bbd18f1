#pragma once

#include <relaybus/Object.h>

#include <QtGui/QImage>

namespace Types {

// A picture that is also a routing object; held by model objects as a
// pointer to const. It holds a QImage, so it can be made, read and drawn on
// any thread without a GUI application; a widget that paints it converts
// it with QPixmap::fromImage.
class Image : public QImage, public virtual PubSub::Object {
public:
    Image() = default;
    Image(const QImage& image) : QImage(image) {}
};

}  // namespace Types
