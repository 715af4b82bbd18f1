#include "ScrollTo.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QScrollArea>

void scrollTo(QScrollArea* area, QWidget* widget) {
    QTimer::singleShot(0, area, [area, target = QPointer<QWidget>(widget), hadWidget = widget != nullptr] {
        QPoint centre;
        if (hadWidget) {
            if (!target)
                return;
            centre = target->mapToParent(QPoint((target->width() - 1) / 2, (target->height() - 1) / 2));
        }
        area->ensureVisible(centre.x(), centre.y(), 50, 50);
    });
}
