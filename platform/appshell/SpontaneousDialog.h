#pragma once

class QWidget;

namespace Korvel::App {

// Where dialogs that the program opens by itself are shown.
class SpontaneousDialog {
public:
    // The active modal window, else the active window; null when the
    // program has none.
    static QWidget* findParent();
};

}  // namespace Korvel::App
