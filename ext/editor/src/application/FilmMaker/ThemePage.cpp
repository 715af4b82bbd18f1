#include "FilmMaker/ThemePage.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace FilmMaker {

ThemePage::ThemePage(QWidget* parent) : AbstractPage(parent) {
    setObjectName(QStringLiteral("ThemePage"));
    resize(400, 300);
    setWindowTitle(QCoreApplication::translate("ThemePage", "Form"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setText(QCoreApplication::translate("ThemePage", "ThemePage"));
    layout->addWidget(label);
}

}  // namespace FilmMaker
