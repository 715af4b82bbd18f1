#include "CropControlPanelForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpacerItem>

void Ui_CropControlPanel::setupUi(QWidget* panel) {
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("CropControlPanel"));
    panel->resize(377, 156);
    panel->setWindowTitle(QString());
    panel->setProperty("styleHint", QStringLiteral("panel"));
    panel->setProperty("panel", QStringLiteral("crop"));

    gridLayout_4 = new QGridLayout(panel);
    gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
    gridLayout_4->setHorizontalSpacing(16);
    gridLayout_4->setVerticalSpacing(12);
    gridLayout_4->setContentsMargins(48, 14, 16, 16);

    rotationLayout = new QHBoxLayout();
    rotationLayout->setObjectName(QStringLiteral("rotationLayout"));
    rotationLayout->setSpacing(16);
    rotationLayout->setContentsMargins(0, 0, 0, 0);
    labelRotation = new QLabel(panel);
    labelRotation->setObjectName(QStringLiteral("labelRotation"));
    labelRotation->setMinimumSize(96, 0);
    rotationLayout->addWidget(labelRotation);
    angleSlider = new QSlider(panel);
    angleSlider->setObjectName(QStringLiteral("angleSlider"));
    angleSlider->setOrientation(Qt::Horizontal);
    angleSlider->setRange(-450, 450);
    angleSlider->setSingleStep(5);
    angleSlider->setPageStep(100);
    rotationLayout->addWidget(angleSlider);
    angleSpinBox = new QDoubleSpinBox(panel);
    angleSpinBox->setObjectName(QStringLiteral("angleSpinBox"));
    angleSpinBox->setAlignment(Qt::AlignCenter);
    angleSpinBox->setDecimals(1);
    angleSpinBox->setRange(-45.0, 45.0);
    angleSpinBox->setSingleStep(0.5);
    rotationLayout->addWidget(angleSpinBox);
    rotationLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout_4->addLayout(rotationLayout, 0, 0);

    bottomLayout = new QHBoxLayout();
    bottomLayout->setObjectName(QStringLiteral("bottomLayout"));
    applyButton = new QPushButton(panel);
    applyButton->setObjectName(QStringLiteral("applyButton"));
    bottomLayout->addWidget(applyButton);
    bottomLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout_4->addLayout(bottomLayout, 1, 0);

    gridLayout_4->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);

    retranslateUi(panel);
    QMetaObject::connectSlotsByName(panel);
}

void Ui_CropControlPanel::retranslateUi(QWidget* panel) {
    panel->setProperty("headerText", QCoreApplication::translate("CropControlPanel", "Crop"));
    applyButton->setText(QCoreApplication::translate("CropControlPanel", "Apply"));
    labelRotation->setText(QCoreApplication::translate("CropControlPanel", "Rotation:"));
    angleSpinBox->setSuffix(QCoreApplication::translate("CropControlPanel", " deg"));
}
