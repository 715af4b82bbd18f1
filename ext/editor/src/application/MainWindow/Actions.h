#pragma once

#include <QtCore/QList>

class QAbstractButton;
class QAction;
class QMenu;
class QMenuBar;

// The running application's action parser, for the window's menus, actions
// and buttons: each call hands them to the parser's handlers (hotkeys,
// links, languages, recent projects, companion applications). Nothing
// happens while the framework has no parser. GUI thread.
namespace Action {

void parse(QMenuBar* bar);
void parse(QMenu* menu);
void parse(QAction* action);
void parse(const QList<QAction*>& actions);
void parse(QAbstractButton* button);
void parse(const QList<QAbstractButton*>& buttons);
// Brings every handler's menus up to date (the recent projects among them).
void update();

}  // namespace Action
