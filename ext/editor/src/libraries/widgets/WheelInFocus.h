#pragma once

#include <QtWidgets/QWidget>

namespace KWidgets {

// Whether a control set to take the wheel only while focused
// (`editableInFocus`) handles a wheel turn now; otherwise the turn is
// left to the parent, so a scrolling panel keeps scrolling.
inline bool takesWheel(const QWidget* widget, bool editableInFocus) {
    return !editableInFocus || widget->hasFocus();
}

}  // namespace KWidgets
