#include "ZoomControlPanelForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

void Ui_ZoomControlPanel::setupUi(QWidget* panel) {
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("ZoomControlPanel"));
    panel->resize(360, 142);
    panel->setWindowTitle(QString());
    panel->setProperty("styleHint", QStringLiteral("panel"));
    panel->setProperty("panel", QStringLiteral("zoom"));

    gridLayout_4 = new QGridLayout(panel);
    gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
    gridLayout_4->setSpacing(16);
    gridLayout_4->setContentsMargins(48, 16, 16, 16);
    gridLayout_4->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0, 1, 3);
    gridLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(16);
    addPresetButton = new QPushButton(panel);
    addPresetButton->setObjectName(QStringLiteral("addPresetButton"));
    horizontalLayout->addWidget(addPresetButton);
    previewButton = new QPushButton(panel);
    previewButton->setObjectName(QStringLiteral("previewButton"));
    horizontalLayout->addWidget(previewButton);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout_4->addLayout(horizontalLayout, 2, 0, 1, 3);

    presetsLayout = new QGridLayout();
    presetsLayout->setObjectName(QStringLiteral("presetsLayout"));
    presetsLayout->setSpacing(16);
    gridLayout_4->addLayout(presetsLayout, 0, 0, 1, 2);

    retranslateUi(panel);
    QMetaObject::connectSlotsByName(panel);
}

void Ui_ZoomControlPanel::retranslateUi(QWidget* panel) {
    panel->setProperty("headerText", QCoreApplication::translate("ZoomControlPanel", "Zoom"));
    addPresetButton->setText(QCoreApplication::translate("ZoomControlPanel", "Add animation"));
    previewButton->setText(QCoreApplication::translate("ZoomControlPanel", "Preview"));
}
