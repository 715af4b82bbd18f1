#pragma once

#include <QtCore/QList>

#include <initializer_list>

class QLabel;
class QRect;
class QSize;
class QWidget;

// The text callouts of the tutorial pages.
namespace Callout {

// Where a callout stands to the control it explains.
enum class Side { Right, Below, Left, Above, Over };

QLabel* make(QWidget* page, const char* name);
// Translates the text in the context and lets the callout take its size.
void setText(QLabel* callout, const char* context, const char* text);
// The rectangle of a callout of `size` on `side` of `target`, a few pixels
// off it and centred along it; over it, centred on it.
QRect beside(const QSize& size, const QRect& target, Side side);
// The rectangles of `beside` for each of `sides`, in order.
QList<QRect> around(const QSize& size, const QRect& target, std::initializer_list<Side> sides);
// The first of `spots` that lies inside `room` and meets none of `taken`;
// when none is free, the one that covers least of them and of the outside.
QRect freeSpot(const QList<QRect>& spots, const QList<QRect>& taken, const QRect& room);

}  // namespace Callout
