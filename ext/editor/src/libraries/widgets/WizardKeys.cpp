#include "widgets/WizardKeys.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QPushButton>

void WizardKeys::releaseButtons(QWidget* wizard) {
    for (QPushButton* button : wizard->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

bool WizardKeys::swallows(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}
