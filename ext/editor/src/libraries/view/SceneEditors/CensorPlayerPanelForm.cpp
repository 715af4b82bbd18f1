#include "CensorPlayerPanelForm.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

void Ui_CensorPlayerPanel::setupUi(QWidget* bar) {
    if (bar->objectName().isEmpty())
        bar->setObjectName(QStringLiteral("CensorPlayerPanel"));
    bar->resize(343, 47);
    bar->setWindowTitle(QString());
    horizontalLayout = new QHBoxLayout(bar);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(16);
    horizontalLayout->setContentsMargins(16, 11, 0, 11);
    horizontalLayout_9 = new QHBoxLayout();
    horizontalLayout_9->setObjectName(QStringLiteral("horizontalLayout_9"));
    horizontalLayout_9->setSpacing(16);
    addButton = new QPushButton(bar);
    addButton->setObjectName(QStringLiteral("addButton"));
    horizontalLayout_9->addWidget(addButton);
    removeButton = new QPushButton(bar);
    removeButton->setObjectName(QStringLiteral("removeButton"));
    horizontalLayout_9->addWidget(removeButton);
    horizontalLayout_9->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addLayout(horizontalLayout_9);
    horizontalLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    retranslateUi(bar);
    QMetaObject::connectSlotsByName(bar);
}

void Ui_CensorPlayerPanel::retranslateUi(QWidget*) {
    addButton->setText(QCoreApplication::translate("CensorPlayerPanel", "Add new mask"));
    removeButton->setText(QCoreApplication::translate("CensorPlayerPanel", "Delete selected mask"));
}
