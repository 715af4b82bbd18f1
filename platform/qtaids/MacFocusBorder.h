#pragma once

class QWidget;

namespace Korvel::Util {

// Takes the platform's focus ring off the widget; other platforms draw none.
void RemoveMacFocusBorder(QWidget* widget);

}  // namespace Korvel::Util
