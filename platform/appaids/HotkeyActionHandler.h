#pragma once

#include "appaids/ActionParser.h"
#include "appaids/HotkeyHandler.h"

class QAction;

namespace Korvel::App {

// The action parser's hotkey handler: every parsed action with a
// "hotkeyTag" gets its key sequences from the current table, which starts
// as the built-in one and is replaced through SetDefaultHotkeys.
class HotkeyActionHandler : public AbstractActionHandler,
                            public HotkeyHandler<QAction>,
                            public IHotkeyEditor,
                            public virtual TagsProvider {
    Q_OBJECT

public:
    explicit HotkeyActionHandler(QObject* parent = nullptr);

    // The built-in table.
    const HotkeyTable& GetDefaultHotkeys() const { return defaultHotkeys; }
    void SetDefaultHotkeys(const HotkeyTable& hotkeys) override;
    void HandleAction(QAction* action) override;
};

}  // namespace Korvel::App
