#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QKeySequence>

namespace Korvel::App {

// Key sequences by hotkey tag ("save", "split", ...).
using HotkeyTable = QHash<QString, QList<QKeySequence>>;

// The names of the dynamic properties that the action parser hands to a
// handler.
class TagsProvider {
public:
    virtual ~TagsProvider() = default;
    const QStringList& GetTags() const { return tags_; }

protected:
    QStringList tags_;
};

// Takes the table of default hotkeys that tagged objects get.
class IHotkeyEditor {
public:
    virtual ~IHotkeyEditor() = default;
    virtual void SetDefaultHotkeys(const HotkeyTable& hotkeys) = 0;
};

// Gives objects with the property "hotkeyTag" the key sequences of their
// tag. The built-in table holds the general application commands; the
// platform's standard keys come from Qt.
template <class T>
class HotkeyHandler : public virtual TagsProvider {
public:
    HotkeyHandler();

    // The table that tagged objects get now.
    const HotkeyTable& GetHotkeys() const { return hotkeys_; }

protected:
    // Sets the tag's sequences on the object; an object whose tag the table
    // does not hold is left as it is. The property "hotkeyContextTag" with
    // the value "application" makes the shortcut work application-wide.
    void ApplyHotkeys(T* object) const;

    HotkeyTable defaultHotkeys;
    HotkeyTable hotkeys_;
};

}  // namespace Korvel::App

#include "appaids/HotkeyHandler.inl"
