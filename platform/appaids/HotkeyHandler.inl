#pragma once

#include <QtCore/QVariant>

namespace Korvel::App {

template <class T>
HotkeyHandler<T>::HotkeyHandler() {
    tags_.append(QStringLiteral("hotkeyTag"));
    const auto standard = [](QKeySequence::StandardKey key) { return QKeySequence::keyBindings(key); };
    const auto one = [](int key) { return QList<QKeySequence>{QKeySequence(key)}; };
    defaultHotkeys.insert(QStringLiteral("open"), standard(QKeySequence::Open));
    defaultHotkeys.insert(QStringLiteral("new"), standard(QKeySequence::New));
    defaultHotkeys.insert(QStringLiteral("save"), standard(QKeySequence::Save));
    defaultHotkeys.insert(QStringLiteral("saveAs"), one(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    defaultHotkeys.insert(QStringLiteral("cut"), standard(QKeySequence::Cut));
    defaultHotkeys.insert(QStringLiteral("copy"), standard(QKeySequence::Copy));
    defaultHotkeys.insert(QStringLiteral("paste"), standard(QKeySequence::Paste));
    defaultHotkeys.insert(QStringLiteral("delete"), standard(QKeySequence::Delete));
    defaultHotkeys.insert(QStringLiteral("undo"), standard(QKeySequence::Undo));
    defaultHotkeys.insert(QStringLiteral("redo"), standard(QKeySequence::Redo));
    defaultHotkeys.insert(QStringLiteral("preferences"), standard(QKeySequence::Preferences));
    defaultHotkeys.insert(QStringLiteral("quit"), standard(QKeySequence::Quit));
    defaultHotkeys.insert(QStringLiteral("hide"), one(Qt::CTRL | Qt::Key_H));
    defaultHotkeys.insert(QStringLiteral("hideOther"), one(Qt::CTRL | Qt::ALT | Qt::Key_H));
    defaultHotkeys.insert(QStringLiteral("playpause"), one(Qt::Key_Space));
    defaultHotkeys.insert(QStringLiteral("help"), one(Qt::Key_F1));
    defaultHotkeys.insert(QStringLiteral("zoomIn"),
                          standard(QKeySequence::ZoomIn) + one(Qt::CTRL | Qt::Key_Equal));
    defaultHotkeys.insert(QStringLiteral("zoomOut"), standard(QKeySequence::ZoomOut));
    defaultHotkeys.insert(QStringLiteral("selectAll"), standard(QKeySequence::SelectAll));
    defaultHotkeys.insert(QStringLiteral("print"), standard(QKeySequence::Print));
    hotkeys_ = defaultHotkeys;
}

template <class T>
void HotkeyHandler<T>::ApplyHotkeys(T* object) const {
    const QString tag = object->property("hotkeyTag").toString();
    const auto found = hotkeys_.constFind(tag);
    if (tag.isEmpty() || found == hotkeys_.constEnd())
        return;
    object->setShortcuts(*found);
    if (object->property("hotkeyContextTag").toString() == QLatin1String("application"))
        object->setShortcutContext(Qt::ApplicationShortcut);
}

}  // namespace Korvel::App
