#include "qtaids/WidgetStyle.h"

#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace Korvel::Util {

void ApplyWidgetStyle(QWidget* widget, const QVariant& value, const char* property) {
    if (!widget)
        return;
    widget->style()->unpolish(widget);
    widget->setProperty(property, value);
    widget->style()->polish(widget);
    widget->update();
}

}  // namespace Korvel::Util
