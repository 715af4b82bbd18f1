#include "KSpinBox.h"

#include "WheelInFocus.h"

#include <QtGui/QWheelEvent>

void KSpinBox::wheelEvent(QWheelEvent* event) {
    if (KWidgets::takesWheel(this, editableInFocus_))
        QSpinBox::wheelEvent(event);
    else
        event->ignore();
}
