#pragma once

// Scenes for the graphics-scene overlay's tests, built in the overlay's
// thread by configurators, and the pixels of the pictures it gives.

#include <logic/Overlay/GraphicsSceneOverlay.h>
#include <logic/Overlay/GraphicsSceneRenderer.h>

#include <engine/IDataVideo.h>

#include <QtCore/QTimeLine>
#include <QtGui/QBrush>
#include <QtGui/QPen>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <ostream>

namespace OverlayTest {

using OverlayPtr = boost::intrusive_ptr<Korvel::Proc::GraphicsSceneOverlay>;

inline OverlayPtr makeOverlay() {
    return OverlayPtr(new Korvel::Proc::GraphicsSceneOverlay);
}

// A 1280 by 720 scene and a clock of `duration` ms whose frame is the time
// in ms, both made in the renderer's thread as its children and handed to it.
inline QGraphicsScene* buildScene(Korvel::Proc::GraphicsSceneRenderer* renderer, int duration = 10'000) {
    auto* scene = new QGraphicsScene(0, 0, 1280, 720, renderer);
    auto* timeline = new QTimeLine(duration, renderer);
    timeline->setEasingCurve(QEasingCurve::Linear);
    timeline->setFrameRange(0, duration);
    renderer->setScene(scene);
    renderer->setTimeline(timeline);
    return scene;
}

// A rectangle filled with `color`, without an outline.
inline QGraphicsRectItem* addRect(QGraphicsScene* scene, const QRectF& rect, const QColor& color) {
    return scene->addRect(rect, Qt::NoPen, QBrush(color));
}

// Shows `item` only while the scene clock is in [from, to) ms.
inline void showBetween(Korvel::Proc::GraphicsSceneRenderer* renderer, QGraphicsItem* item, int from, int to) {
    QTimeLine* timeline = renderer->timeline();
    item->setVisible(false);
    QObject::connect(timeline, &QTimeLine::frameChanged, renderer,
                     [item, from, to](int time) { item->setVisible(time >= from && time < to); });
}

struct Bgra {
    int b;
    int g;
    int r;
    int a;

    bool operator==(const Bgra& other) const {
        return b == other.b && g == other.g && r == other.r && a == other.a;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Bgra& p) {
    return out << "(b " << p.b << ", g " << p.g << ", r " << p.r << ", a " << p.a << ")";
}

// The bytes of pixel (x, y) of a 32-bit frame, in memory order.
inline Bgra pixelAt(const Korvel::Proc::IDataVideo& frame, int x, int y) {
    const std::uint8_t* p = frame.GetData(0) + y * frame.GetStride(0) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace OverlayTest
