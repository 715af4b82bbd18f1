#pragma once

#include <QtWidgets/QDialog>

class Ui_HotkeyDialog;

// Shows, read-only, the first key sequence that the running application's
// hotkey handlers bind to each of thirteen editor commands. Reads the
// bindings once, when built.
class HotkeyDialog : public QDialog {
    Q_OBJECT

public:
    explicit HotkeyDialog(QWidget* parent);
    ~HotkeyDialog() override;

protected:
    // Fixes the size once shown.
    void showEvent(QShowEvent* event) override;

private:
    Ui_HotkeyDialog* form_;
};
