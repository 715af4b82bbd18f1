#include "appshell/AlertBox.h"

#include <QtWidgets/QAbstractButton>

namespace Korvel::App {

namespace {

QMessageBox::Icon iconOf(int level) {
    switch (level) {
        case 0:
            return QMessageBox::Question;
        case 1:
            return QMessageBox::Warning;
        default:
            return QMessageBox::Critical;
    }
}

}  // namespace

AlertBox::AlertBox(int level, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                   QWidget* parent, Qt::WindowFlags flags)
    : QMessageBox(iconOf(level), title, text, buttons, parent, flags) {}

QMessageBox::StandardButton AlertBox::Exec() {
    exec();
    return standardButton(clickedButton());
}

QMessageBox::StandardButton AlertBox::Exec(int level, const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons, QWidget* parent,
                                           Qt::WindowFlags flags) {
    AlertBox box(level, title, text, buttons, parent, flags);
    return box.Exec();
}

}  // namespace Korvel::App
