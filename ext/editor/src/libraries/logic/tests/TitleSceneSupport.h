#pragma once

// Title scenes for the building-block and role tests: a scene clock in
// milliseconds, text elements placed in the reference frame, and the light
// pixels of a rendered scene.

#include <interface/Overlay/Item.h>
#include <logic/Overlay/SceneTiming.h>

#include <QtCore/QTimeLine>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsScene>

#include <string>

namespace TitleTest {

// A scene of `size` with a 10 s clock whose frame is the time in ms.
struct TitleScene {
    QGraphicsScene scene;
    QTimeLine clock{10'000};

    explicit TitleScene(QSizeF size = QSizeF(1280, 720)) : scene(QRectF(QPointF(0, 0), size)) {
        clock.setEasingCurve(QEasingCurve::Linear);
        clock.setFrameRange(0, 10'000);
    }

    SceneTiming timing(int from, int to, double speed = 1.0) const { return {from, to, speed, &clock}; }

    void showTime(int ms) { clock.setCurrentTime(ms); }

    QImage render() {
        QImage image(scene.sceneRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        scene.render(&painter, QRectF(image.rect()), scene.sceneRect());
        return image;
    }
};

// A white text element at (x, y) of the reference frame.
inline Overlay::Item textElement(const std::string& text, double x, double y, const std::string& role = "") {
    Overlay::Item element;
    element.type = Overlay::Item::Text;
    element.text = "<span style=\"font-size:48pt; color:#ffffff\">" + text + "</span>";
    element.transform.m31 = x;
    element.transform.m32 = y;
    element.scriptRole = role;
    return element;
}

// Light pixels inside and outside `area`.
struct Light {
    int inside = 0;
    int outside = 0;
};

inline Light lightPixels(const QImage& image, const QRectF& area) {
    Light light;
    const QRect box = area.toAlignedRect();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 100)
                ++(box.contains(x, y) ? light.inside : light.outside);
    return light;
}

}  // namespace TitleTest
