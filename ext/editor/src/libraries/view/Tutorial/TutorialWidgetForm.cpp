#include "TutorialWidgetForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtWidgets/QToolButton>

void Ui_TutorialWidget::setupUi(QWidget* overlay) {
    if (overlay->objectName().isEmpty())
        overlay->setObjectName(QStringLiteral("TutorialWidget"));
    overlay->resize(414, 336);
    overlay->setFocusPolicy(Qt::StrongFocus);
    closeButton = new QToolButton(overlay);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setGeometry(300, 20, 76, 19);
    closeButton->setFocusPolicy(Qt::NoFocus);
    QObject::connect(closeButton, SIGNAL(clicked()), overlay, SLOT(close()));
    retranslateUi(overlay);
    QMetaObject::connectSlotsByName(overlay);
}

void Ui_TutorialWidget::retranslateUi(QWidget* overlay) {
    overlay->setWindowTitle(QCoreApplication::translate("TutorialWidget", "Form"));
    closeButton->setText(QCoreApplication::translate("TutorialWidget", "Close tutorial"));
}
