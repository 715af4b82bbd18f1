#pragma once

class QScrollArea;
class QWidget;

// On the next pass of the event loop, scrolls the area so that the centre of
// the widget (of the area's top-left corner for null) is visible with 50
// pixels to spare. Nothing happens when the area is gone by then.
void scrollTo(QScrollArea* area, QWidget* widget);
