// The timeline's keys. The application binds keys to the scene's menu
// actions by their tags; a key that a widget shortcut holds as well would
// be ambiguous where both fire, and Qt would fire neither, so the widget's
// shortcuts fire its keys and the actions only show them.
#include "view/Timeline/TimelineWidget.h"

#include "view/Timeline/TimelineScene.h"

#include <QtGui/QActionEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QShortcut>

#include <algorithm>

void TimelineWidget::installShortcuts() {
    const struct {
        QList<QKeySequence> keys;
        Qt::ShortcutContext context;
        void (TimelineWidget::*slot)();
    } shortcuts[] = {
        // A standard key with each of its bindings here, all of which the
        // hotkey table gives the menu's actions.
        {QKeySequence::keyBindings(QKeySequence::SelectAll), Qt::WidgetShortcut, &TimelineWidget::selectAll},
        {QKeySequence::keyBindings(QKeySequence::Delete), Qt::WidgetShortcut, &TimelineWidget::remove},
        {{QKeySequence(Qt::CTRL + Qt::Key_T)}, Qt::ApplicationShortcut, &TimelineWidget::addKeyFrame},
        {{QKeySequence(Qt::Key_Backspace)}, Qt::WidgetShortcut, &TimelineWidget::remove},
        {{QKeySequence(Qt::CTRL + Qt::Key_Backspace)}, Qt::WidgetShortcut, &TimelineWidget::remove},
    };
    for (const auto& entry : shortcuts)
        for (const QKeySequence& key : entry.keys)
            connect(new QShortcut(key, this, nullptr, nullptr, entry.context), &QShortcut::activated, this,
                    entry.slot);
    for (QAction* action : menuActions()) {
        keepKeysOwned(action);
        connect(action, &QAction::changed, this, [this, action] { keepKeysOwned(action); });
    }
}

void TimelineWidget::keepKeysOwned(QAction* action) {
    QList<QKeySequence> owned;
    for (const QShortcut* shortcut : findChildren<QShortcut*>(QString(), Qt::FindDirectChildrenOnly))
        owned << shortcut->key();
    QList<QKeySequence> kept = action->shortcuts();
    const auto firstOwned =
        std::remove_if(kept.begin(), kept.end(), [&owned](const QKeySequence& key) { return owned.contains(key); });
    if (firstOwned == kept.end())
        return;
    if (action->associatedWidgets().contains(this)) {
        kept.erase(firstOwned, kept.end());
        action->setShortcuts(kept);
    } else if (action->shortcutContext() != Qt::WidgetShortcut) {
        // Its menus show the key; only a focused widget holding it fires it.
        action->setShortcutContext(Qt::WidgetShortcut);
    }
}

void TimelineWidget::actionEvent(QActionEvent* event) {
    QFrame::actionEvent(event);
    if (event->type() == QEvent::ActionAdded && menuActions().contains(event->action()))
        keepKeysOwned(event->action());
}
