#include "ConcealPanelForm.h"

#include "MaskFormParts.h"

#include <widgets/KCustomSlider.h>
#include <widgets/KSpinBox.h>
#include <widgets/KStackedWidget.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace MaskFormParts;

void Ui_ConcealPanel::setupUi(QWidget* panel) {
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("ConcealPanel"));
    panel->resize(560, 111);
    panel->setWindowTitle(QString());
    panel->setProperty("styleHint", QStringLiteral("panel"));

    verticalLayout = new QVBoxLayout(panel);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(16);
    verticalLayout->setContentsMargins(0, 0, 0, 2);
    concealStackedWidget = new KStackedWidget(panel);
    concealStackedWidget->setObjectName(QStringLiteral("concealStackedWidget"));
    concealStackedWidget->setLineWidth(0);

    matteBlurPage = new QWidget();
    matteBlurPage->setObjectName(QStringLiteral("matteBlurPage"));
    verticalLayout_3 = new QVBoxLayout(matteBlurPage);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(16);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(15);
    gridLayout->setVerticalSpacing(16);
    int left = 0;
    int top = 0;
    int right = 0;
    gridLayout->getContentsMargins(&left, &top, &right, nullptr);
    gridLayout->setContentsMargins(left, top, right, 0);
    label_5 = new QLabel(matteBlurPage);
    label_5->setObjectName(QStringLiteral("label_5"));
    gridLayout->addWidget(label_5, 0, 0);
    concealOpacitySlider = percentSlider(matteBlurPage, "concealOpacitySlider");
    gridLayout->addWidget(concealOpacitySlider, 0, 1);
    concealOpacitySpin = percentSpin(matteBlurPage, "concealOpacitySpin", concealOpacitySlider);
    gridLayout->addWidget(concealOpacitySpin, 0, 3);
    gridLayout->addItem(new QSpacerItem(13, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
    label_6 = new QLabel(matteBlurPage);
    label_6->setObjectName(QStringLiteral("label_6"));
    gridLayout->addWidget(label_6, 1, 0);
    concealBorderSlider = percentSlider(matteBlurPage, "concealBorderSlider");
    gridLayout->addWidget(concealBorderSlider, 1, 1);
    concealBorderSpin = percentSpin(matteBlurPage, "concealBorderSpin", concealBorderSlider);
    gridLayout->addWidget(concealBorderSpin, 1, 3);
    verticalLayout_3->addLayout(gridLayout);
    concealStackedWidget->addWidget(matteBlurPage);

    pixelatePage = new QWidget();
    pixelatePage->setObjectName(QStringLiteral("pixelatePage"));
    verticalLayout_2 = new QVBoxLayout(pixelatePage);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_6 = new QHBoxLayout();
    horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
    horizontalLayout_6->setSpacing(15);
    label_2 = new QLabel(pixelatePage);
    label_2->setObjectName(QStringLiteral("label_2"));
    horizontalLayout_6->addWidget(label_2);
    concealPixelSizeSlider = percentSlider(pixelatePage, "concealPixelSizeSlider");
    horizontalLayout_6->addWidget(concealPixelSizeSlider);
    concealPixelSizeSpin = percentSpin(pixelatePage, "concealPixelSizeSpin", concealPixelSizeSlider);
    horizontalLayout_6->addWidget(concealPixelSizeSpin);
    horizontalLayout_6->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addLayout(horizontalLayout_6);
    verticalLayout_2->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    concealStackedWidget->addWidget(pixelatePage);
    verticalLayout->addWidget(concealStackedWidget);

    horizontalLayout_3 = outlineRow(panel, verticalLayout, label, outline);

    retranslateUi(panel);
    concealStackedWidget->setCurrentIndex(0);
    QMetaObject::connectSlotsByName(panel);
}

void Ui_ConcealPanel::retranslateUi(QWidget* panel) {
    setCensorTexts(panel, QCoreApplication::translate("ConcealPanel", "Censor & Put accent"));
    label_6->setText(QCoreApplication::translate("ConcealPanel", "Smooth Border:"));
    label_5->setText(QCoreApplication::translate("ConcealPanel", "Opacity:"));
    concealOpacitySpin->setSuffix(QCoreApplication::translate("ConcealPanel", "%"));
    concealBorderSpin->setSuffix(QCoreApplication::translate("ConcealPanel", "%"));
    label_2->setText(QCoreApplication::translate("ConcealPanel", "Pixel size:"));
    concealPixelSizeSpin->setSuffix(QCoreApplication::translate("ConcealPanel", "%"));
    label->setText(QCoreApplication::translate("ConcealPanel", "Outline:"));
    outline->setText(QString());
}

void Ui_ConcealModes::setupUi(QWidget* container) {
    setupRows(container, "ConcealModes", 175);
    pixelate = modeButton(container, horizontalLayout_5, "pixelate", false);
    finishRows();
    retranslateUi(container);
    QMetaObject::connectSlotsByName(container);
}

void Ui_ConcealModes::retranslateUi(QWidget* container) {
    translateRows(container, "ConcealModes");
    pixelate->setToolTip(QCoreApplication::translate("ConcealModes", "Pixels"));
    pixelate->setText(QString());
}
