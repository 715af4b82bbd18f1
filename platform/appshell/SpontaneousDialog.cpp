#include "appshell/SpontaneousDialog.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace Korvel::App {

QWidget* SpontaneousDialog::findParent() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

}  // namespace Korvel::App
