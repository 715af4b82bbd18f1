#include "util/ReelmontHotkeys.h"

#include <appaids/HotkeyActionHandler.h>

Korvel::App::HotkeyTable ReelmontHotkeys::hotkeys() {
    const auto one = [](int key) { return QList<QKeySequence>{QKeySequence(key)}; };
    return {
        {QStringLiteral("split"), one(Qt::CTRL | Qt::Key_B)},
        {QStringLiteral("openProject"), one(Qt::CTRL | Qt::Key_F)},
        {QStringLiteral("nextFrame"), one(Qt::CTRL | Qt::Key_Right)},
        {QStringLiteral("prevFrame"), one(Qt::CTRL | Qt::Key_Left)},
        {QStringLiteral("fullscreen"), one(Qt::CTRL | Qt::SHIFT | Qt::Key_F)},
        {QStringLiteral("forward"), one(Qt::CTRL | Qt::SHIFT | Qt::Key_Right)},
        {QStringLiteral("backward"), one(Qt::CTRL | Qt::SHIFT | Qt::Key_Left)},
        {QStringLiteral("freeze"), one(Qt::CTRL | Qt::Key_E)},
        {QStringLiteral("addKeyFrame"), one(Qt::CTRL | Qt::Key_T)},
    };
}

Korvel::App::HotkeyActionHandler* ReelmontHotkeys::createHandler() {
    auto* handler = new Korvel::App::HotkeyActionHandler();
    Korvel::App::HotkeyTable table = handler->GetDefaultHotkeys();
    // The two tables share no tag.
    const Korvel::App::HotkeyTable editor = hotkeys();
    for (auto it = editor.begin(); it != editor.end(); ++it)
        table.insert(it.key(), it.value());
    static_cast<Korvel::App::IHotkeyEditor*>(handler)->SetDefaultHotkeys(table);
    return handler;
}
