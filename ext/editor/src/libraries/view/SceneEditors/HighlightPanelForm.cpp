#include "HighlightPanelForm.h"

#include "MaskFormParts.h"

#include <widgets/KCustomSlider.h>
#include <widgets/KSpinBox.h>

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

namespace {

KCustomSlider* fixedSlider(QWidget* parent, const char* name) {
    KCustomSlider* slider = percentSlider(parent, name);
    slider->setMinimumSize(200, 0);
    slider->setMaximumSize(200, 16777215);
    return slider;
}

}  // namespace

void Ui_HighlightPanel::setupUi(QWidget* panel) {
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("HighlightPanel"));
    panel->resize(571, 111);
    panel->setWindowTitle(QString());
    panel->setProperty("styleHint", QStringLiteral("panel"));

    verticalLayout = new QVBoxLayout(panel);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(16);
    verticalLayout->setContentsMargins(0, 0, 0, 2);
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(15);
    gridLayout->setVerticalSpacing(16);
    label_3 = new QLabel(panel);
    label_3->setObjectName(QStringLiteral("label_3"));
    gridLayout->addWidget(label_3, 0, 0);
    highlightOpacitySlider = fixedSlider(panel, "highlightOpacitySlider");
    gridLayout->addWidget(highlightOpacitySlider, 0, 1);
    highlightOpacitySpin = percentSpin(panel, "highlightOpacitySpin", highlightOpacitySlider);
    gridLayout->addWidget(highlightOpacitySpin, 0, 2);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    label_4 = new QLabel(panel);
    label_4->setObjectName(QStringLiteral("label_4"));
    gridLayout->addWidget(label_4, 1, 0);
    highlightBorderSlider = fixedSlider(panel, "highlightBorderSlider");
    gridLayout->addWidget(highlightBorderSlider, 1, 1);
    highlightBorderSpin = percentSpin(panel, "highlightBorderSpin", highlightBorderSlider);
    gridLayout->addWidget(highlightBorderSpin, 1, 2);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);
    verticalLayout->addLayout(gridLayout);

    horizontalLayout_3 = outlineRow(panel, verticalLayout, label, outline);

    retranslateUi(panel);
    QMetaObject::connectSlotsByName(panel);
}

void Ui_HighlightPanel::retranslateUi(QWidget* panel) {
    setCensorTexts(panel, QCoreApplication::translate("HighlightPanel", "Censor & Put accent"));
    label_3->setText(QCoreApplication::translate("HighlightPanel", "Opacity:"));
    highlightOpacitySpin->setSuffix(QCoreApplication::translate("HighlightPanel", "%"));
    label_4->setText(QCoreApplication::translate("HighlightPanel", "Smooth Border:"));
    highlightBorderSpin->setSuffix(QCoreApplication::translate("HighlightPanel", "%"));
    label->setText(QCoreApplication::translate("HighlightPanel", "Outline:"));
    outline->setText(QString());
}

void Ui_HighlightModes::setupUi(QWidget* container) {
    setupRows(container, "HighlightModes", 144);
    finishRows();
    retranslateUi(container);
    QMetaObject::connectSlotsByName(container);
}

void Ui_HighlightModes::retranslateUi(QWidget* container) { translateRows(container, "HighlightModes"); }
