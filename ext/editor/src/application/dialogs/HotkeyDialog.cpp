#include "dialogs/HotkeyDialog.h"

#include "dialogs/HotkeyDialogForm.h"

#include <widgets/Workaround/Ui.h>

#include <appaids/ActionParser.h>
#include <appaids/HotkeyActionHandler.h>
#include <appshell/Application.h>

#include <QtWidgets/QLineEdit>

#include <utility>
#include <vector>

namespace {

// Every hotkey handler's table, in the parser's order: where two handlers
// bind a tag, the later one decides.
Korvel::App::HotkeyTable collectBindings() {
    Korvel::App::HotkeyTable bindings;
    const Korvel::App::ActionParser* parser = Korvel::App::Application::instance().GetActionParser();
    if (!parser)
        return bindings;
    for (Korvel::App::AbstractActionHandler* handler : parser->GetHandlers())
        if (const auto* hotkeys = qobject_cast<Korvel::App::HotkeyActionHandler*>(handler))
            for (auto it = hotkeys->GetHotkeys().begin(); it != hotkeys->GetHotkeys().end(); ++it)
                bindings.insert(it.key(), it.value());
    return bindings;
}

}  // namespace

HotkeyDialog::HotkeyDialog(QWidget* parent) : QDialog(parent), form_(new Ui_HotkeyDialog) {
    form_->setupUi(this);
    Workaround::Ui::apply(this);
    const Korvel::App::HotkeyTable bindings = collectBindings();
    Ui_HotkeyDialog& f = *form_;
    const std::vector<std::pair<const char*, QLineEdit*>> rows = {
        {"open", f.openLineEdit},           {"new", f.newLineEdit},
        {"openProject", f.openProjectLineEdit}, {"save", f.saveLineEdit},
        {"saveAs", f.saveAsLineEdit},       {"split", f.splitLineEdit},
        {"freeze", f.freezeLineEdit},       {"addKeyFrame", f.addKeyFrameLineEdit},
        {"fullscreen", f.fullscreenLineEdit}, {"forward", f.forwardLineEdit},
        {"backward", f.backwardLineEdit},   {"nextFrame", f.nextFrameLineEdit},
        {"prevFrame", f.prevFrameLineEdit},
    };
    for (const auto& [tag, edit] : rows)
        edit->setText(bindings.value(QString::fromLatin1(tag)).value(0).toString(QKeySequence::NativeText));
}

HotkeyDialog::~HotkeyDialog() { delete form_; }

void HotkeyDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setMinimumSize(size());
    setMaximumSize(size());
}
