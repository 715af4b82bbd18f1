#include "MainWindow/Actions.h"

#include <appaids/ActionParser.h>
#include <appshell/Application.h>

#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace Action {

namespace {

Korvel::App::ActionParser* parser() { return Korvel::App::Application::instance().GetActionParser(); }

}  // namespace

void parse(QMenuBar* bar) {
    if (parser() && bar)
        parser()->Parse(bar);
}

void parse(QMenu* menu) {
    if (parser() && menu)
        parser()->Parse(menu);
}

void parse(QAction* action) { parse(QList<QAction*>{action}); }

void parse(const QList<QAction*>& actions) {
    if (parser())
        parser()->Parse(actions);
}

void parse(QAbstractButton* button) { parse(QList<QAbstractButton*>{button}); }

void parse(const QList<QAbstractButton*>& buttons) {
    if (parser())
        parser()->Parse(buttons);
}

void update() {
    if (parser())
        parser()->Update();
}

}  // namespace Action
