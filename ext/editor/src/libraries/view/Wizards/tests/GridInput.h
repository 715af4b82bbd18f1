#pragma once

// Drives a tile grid's view as a user does: file drags with URLs delivered
// as drag events to the viewport, mouse presses, moves and releases through
// QTest, and grabs of the view for pixel checks.

#include <QtCore/QMimeData>
#include <QtCore/QPoint>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <QtWidgets/QGraphicsItem>
#include <QtWidgets/QGraphicsView>

namespace GridTests {

// A drag of local file URLs that enters the view at `at`, moves there and
// is dropped there (or leaves when `drop` is false). Whether the view
// accepted the drag when it entered.
bool dragFiles(QGraphicsView* view, const QStringList& paths, const QPoint& at, bool drop = true);
// The viewport position of the centre of an item.
QPoint centreOf(QGraphicsView* view, const QGraphicsItem* item);
// A left-button drag from one viewport point to another in small steps.
void dragMouse(QGraphicsView* view, const QPoint& from, const QPoint& to);
// A mouse move to the viewport point with the buttons held, as the
// platform delivers it.
void moveMouse(QGraphicsView* view, const QPoint& at, Qt::MouseButtons buttons);
void hover(QGraphicsView* view, const QPoint& at);
void click(QGraphicsView* view, const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The view as it shows now.
QImage grab(QGraphicsView* view);
// Whether every pixel of the rectangle is within `tolerance` of the colour.
bool regionIs(const QImage& image, const QRect& rect, const QColor& colour, int tolerance = 12);

}  // namespace GridTests
