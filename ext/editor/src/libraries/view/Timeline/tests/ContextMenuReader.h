#pragma once

// Opens the timeline's context menu as a right click does and reads it.

#include <QtCore/QCoreApplication>
#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeySequence>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QMenu>

#include <functional>

namespace TimelineViewTests {

// A menu text as the menu shows it: a single "&" marks a mnemonic and
// shows nothing, "&&" shows one "&".
inline QString shownText(const QString& text) {
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            shown += text[i];
        else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
            shown += text[++i];
    }
    return shown;
}

// The entries of a menu as it shows them: "-" a separator, "[title]" an empty sub-menu,
// "[title: a, b]" one with entries, "(off)" after a disabled entry. Sets
// `chosen` to the entry whose path ("text", or "title/text" in a sub-menu)
// is `choose`.
inline QStringList menuEntries(const QMenu* menu, const QString& choose, QAction*& chosen,
                               const QString& prefix = QString()) {
    QStringList entries;
    for (QAction* entry : menu->actions()) {
        if (entry->isSeparator()) {
            entries << "-";
        } else if (entry->menu()) {
            const QString title = shownText(entry->text());
            const QStringList inner = menuEntries(entry->menu(), choose, chosen, prefix + title + "/");
            entries << "[" + title + (inner.isEmpty() ? "" : ": " + inner.join(", ")) + "]";
        } else {
            const QString text = shownText(entry->text());
            entries << text + (entry->isEnabled() ? "" : " (off)");
            if (!choose.isEmpty() && prefix + text == choose)
                chosen = entry;
        }
    }
    return entries;
}

// Opens the context menu at the scene point as a right click does, hands
// it to `read` while it is open, and closes it; false when no menu opened.
inline bool withContextMenu(QGraphicsView& view, const QPointF& point, const std::function<void(QMenu&)>& read) {
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        opened = true;
        read(*menu);
        menu->close();
    });
    const QPoint at = view.mapFromScene(point);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &event);
    QCoreApplication::processEvents();
    return opened;
}

// Opens the context menu at the scene point, reads its entries, triggers
// the entry of `choose` while it is open, and closes it; "(closed)" when
// no menu opened.
inline QStringList openContextMenu(QGraphicsView& view, const QPointF& point, const QString& choose = QString()) {
    QStringList entries;
    const bool opened = withContextMenu(view, point, [&](QMenu& menu) {
        QAction* chosen = nullptr;
        entries = menuEntries(&menu, choose, chosen);
        if (chosen)
            chosen->trigger();
    });
    if (!opened)
        entries << "(closed)";
    return entries;
}

// The keys the menu shows beside its entries, by the entries' texts; an
// entry without one shows an empty key.
inline QMap<QString, QKeySequence> shownKeys(const QMenu& menu) {
    QMap<QString, QKeySequence> keys;
    for (const QAction* entry : menu.actions())
        if (!entry->isSeparator() && !entry->menu())
            keys.insert(shownText(entry->text()), entry->shortcut());
    return keys;
}

}  // namespace TimelineViewTests
