#pragma once

#include <QtWidgets/QMessageBox>

namespace Korvel::App {

// The application's modal message box: an alert level (0 a question, 1 a
// warning, 2 an alert about the user's work) gives its icon; buttons can be
// added, relabelled and made default as on any QMessageBox.
class AlertBox : public QMessageBox {
public:
    AlertBox(int level, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
             QWidget* parent, Qt::WindowFlags flags);

    // Runs the box modally; the standard button clicked, NoButton for an
    // added button or a box closed without one.
    QMessageBox::StandardButton Exec();

    static QMessageBox::StandardButton Exec(int level, const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons, QWidget* parent,
                                            Qt::WindowFlags flags);
};

}  // namespace Korvel::App
