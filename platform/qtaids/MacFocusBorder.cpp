#include "qtaids/MacFocusBorder.h"

#include <QtWidgets/QWidget>

namespace Korvel::Util {

void RemoveMacFocusBorder(QWidget* widget) {
    if (widget)
        widget->setAttribute(Qt::WA_MacShowFocusRect, false);
}

}  // namespace Korvel::Util
