#include "qtaids/CursorGuard.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>

namespace Korvel::Util::QtRAII {

CursorGuard::CursorGuard(QWidget* widget, const QCursor& cursor)
    : hasWidget(widget != nullptr), widget(widget), cursor(cursor) {}

CursorGuard::~CursorGuard() {
    if (!hasWidget)
        QGuiApplication::restoreOverrideCursor();
    else if (widget)
        widget->setCursor(cursor);
}

}  // namespace Korvel::Util::QtRAII
