#pragma once

#include <QtCore/QVariant>

class QWidget;

namespace Korvel::Util {

// Sets the dynamic property that the style sheet reads and lets the style
// see the new value at once.
void ApplyWidgetStyle(QWidget* widget, const QVariant& value, const char* property);

}  // namespace Korvel::Util
