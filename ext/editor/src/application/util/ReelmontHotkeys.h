#pragma once

#include <appaids/HotkeyHandler.h>

namespace Korvel::App {
class HotkeyActionHandler;
}

// The editor's own hotkeys: editing and playback commands beside the
// application framework's general ones.
class ReelmontHotkeys {
public:
    // A new table on each call.
    static Korvel::App::HotkeyTable hotkeys();
    // A hotkey handler, without a parent, whose table is its built-in one
    // united with the editor's. The caller takes it over.
    static Korvel::App::HotkeyActionHandler* createHandler();
};
