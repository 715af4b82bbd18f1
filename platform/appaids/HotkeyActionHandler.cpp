#include "appaids/HotkeyActionHandler.h"

#include <QtWidgets/QAction>

namespace Korvel::App {

HotkeyActionHandler::HotkeyActionHandler(QObject* parent) {
    setParent(parent);
}

void HotkeyActionHandler::SetDefaultHotkeys(const HotkeyTable& hotkeys) {
    hotkeys_ = hotkeys;
}

void HotkeyActionHandler::HandleAction(QAction* action) {
    ApplyHotkeys(action);
}

}  // namespace Korvel::App
