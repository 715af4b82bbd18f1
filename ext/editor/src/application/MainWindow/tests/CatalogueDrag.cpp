#include "CatalogueDrag.h"

#include <view/Collection/CollectionItemBase.h>
#include <view/Collection/CollectionView.h>
#include <view/Collection/CollectionWidget.h>

#include <interface/Overlay/Preset.h>

#include <EventLoop.h>

#include <QtCore/QTimer>
#include <QtGui/QDrag>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace MainWindowTests {

namespace {

void moveHeld(QWidget* widget, QPoint at) { moveMouse(widget, at, Qt::LeftButton); }

}  // namespace

void moveMouse(QWidget* widget, QPoint at, Qt::MouseButtons held) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

bool dragFromTo(QWidget* source, QPoint from, QWidget* target, QPoint to, bool* dragging) {
    bool released = false;
    QTimer::singleShot(0, target, [&] {
        if (dragging)
            *dragging = !source->findChildren<QDrag*>().isEmpty();
        for (int step = 3; step >= 0; --step)
            moveHeld(target, to - QPoint(4 * step, 0));
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, to);
        released = true;
    });
    QTest::mousePress(source, Qt::LeftButton, Qt::NoModifier, from);
    moveHeld(source, from + QPoint(QApplication::startDragDistance() + 2, 0));
    return TestSupport::pumpUntil([&] { return released; });
}

QPoint tilePressPoint(const CollectionWidget& collection, const EditorCollection::CollectionItemBase& tile) {
    const QSize picture = tile.previewSize();
    return collection.collectionView()->mapFromScene(
        tile.mapToScene(QPointF(picture.width() / 2.0, picture.height() / 2.0)));
}

Overlay::Preset* presetOf(int type, const std::string& tag) {
    auto* preset = new Overlay::Preset;
    preset->type = type;
    preset->tag = tag;
    return preset;
}

}  // namespace MainWindowTests
