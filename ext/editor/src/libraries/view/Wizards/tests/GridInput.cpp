#include "GridInput.h"

#include <QtCore/QUrl>
#include <QtGui/QDragEnterEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdlib>

namespace GridTests {

bool dragFiles(QGraphicsView* view, const QStringList& paths, const QPoint& at, bool drop) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    QWidget* target = view->viewport();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    const bool accepted = enter.isAccepted();
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (drop) {
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
    } else {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
    }
    return accepted;
}

QPoint centreOf(QGraphicsView* view, const QGraphicsItem* item) {
    return view->mapFromScene(item->sceneBoundingRect().center());
}

void dragMouse(QGraphicsView* view, const QPoint& from, const QPoint& to) {
    QWidget* target = view->viewport();
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, from);
    const int steps = 10;
    for (int i = 1; i <= steps; ++i)
        moveMouse(view, from + (to - from) * i / steps, Qt::LeftButton);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, to);
}

void moveMouse(QGraphicsView* view, const QPoint& at, Qt::MouseButtons buttons) {
    QWidget* target = view->viewport();
    QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

void hover(QGraphicsView* view, const QPoint& at) {
    moveMouse(view, at, Qt::NoButton);
}

void click(QGraphicsView* view, const QPoint& at, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, at);
}

QImage grab(QGraphicsView* view) {
    return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool regionIs(const QImage& image, const QRect& rect, const QColor& colour, int tolerance) {
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) > tolerance || std::abs(pixel.green() - colour.green()) > tolerance ||
                std::abs(pixel.blue() - colour.blue()) > tolerance)
                return false;
        }
    return true;
}

}  // namespace GridTests
