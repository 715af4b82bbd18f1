#pragma once

class QGraphicsItem;
class QSizeF;

// Adds to the item's transform the scale that makes its bounds take
// `size`; nothing for bounds without area.
void scaleItemTo(QGraphicsItem& item, const QSizeF& size);
