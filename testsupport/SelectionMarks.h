#pragma once

// How the selected items of a graphics scene stand out: the mark of a
// selection is where the item's picture selected differs from its picture
// unselected.

#include <QtCore/QStringList>

class QGraphicsItem;
class QGraphicsView;
class QImage;
class QRect;

namespace TestSupport {

// The contrast of the mark of a selection, from two pictures of one size
// that show the item at `item` selected and unselected. The mark is each
// colour that covers at least a line along the item where the pictures
// differ, in the item and a few pixels around it; its contrast is the
// lowest against the item unselected, the item selected (unless it is the
// item's own colour then, a tint) and the ground around the item. The mark
// that stands out best counts; 1 where nothing marks the selection.
double markContrast(const QImage& selected, const QImage& unselected, const QRect& item);

// The view's picture of the item painted selected or not over what the
// view shows around it; `area` is set to where it lies in that picture.
QImage paintedSelected(QGraphicsView* view, QGraphicsItem* item, bool selected, QRect& area);

// Selected items the view shows whose mark has less than 3:1 contrast
// against them or the ground around them. An item that looks the same
// selected or not is left out: it shows its state some other way.
void checkSelectionMarks(QGraphicsView* view, QStringList& faults);

}  // namespace TestSupport
