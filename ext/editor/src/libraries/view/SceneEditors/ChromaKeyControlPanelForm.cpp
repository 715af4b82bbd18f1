#include "ChromaKeyControlPanelForm.h"

#include <qtwidgetry/WidgetColorPickerButton.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QSpinBox>

namespace {

// One setting's row: its label, slider and spin box, each following the
// other.
void addSetting(QWidget* panel, QGridLayout* grid, int row, const char* names[3], QLabel*& label, QSlider*& slider,
                QSpinBox*& spinBox) {
    label = new QLabel(panel);
    label->setObjectName(QString::fromLatin1(names[0]));
    grid->addWidget(label, row, 0, 1, 1);
    slider = new QSlider(panel);
    slider->setObjectName(QString::fromLatin1(names[1]));
    slider->setOrientation(Qt::Horizontal);
    grid->addWidget(slider, row, 1, 1, 1);
    spinBox = new QSpinBox(panel);
    spinBox->setObjectName(QString::fromLatin1(names[2]));
    spinBox->setAlignment(Qt::AlignCenter);
    spinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    grid->addWidget(spinBox, row, 2, 1, 1);
}

}  // namespace

void Ui_ChromaKeyControlPanel::setupUi(QWidget* panel) {
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("ChromaKeyControlPanel"));
    panel->resize(402, 379);
    panel->setWindowTitle(QString());
    panel->setProperty("styleHint", QStringLiteral("panel"));

    gridLayout = new QGridLayout(panel);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(16);
    gridLayout->setContentsMargins(48, 16, 16, 16);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    usageLabel = new QLabel(panel);
    usageLabel->setObjectName(QStringLiteral("usageLabel"));
    usageLabel->setWordWrap(true);
    horizontalLayout->addWidget(usageLabel);
    label_4 = new QLabel(panel);
    label_4->setObjectName(QStringLiteral("label_4"));
    QSizePolicy fixed(QSizePolicy::Fixed, QSizePolicy::Preferred);
    fixed.setHorizontalStretch(0);
    fixed.setVerticalStretch(0);
    fixed.setHeightForWidth(label_4->sizePolicy().hasHeightForWidth());
    label_4->setSizePolicy(fixed);
    horizontalLayout->addWidget(label_4);
    gridLayout->addLayout(horizontalLayout, 0, 0, 1, 4);

    label_3 = new QLabel(panel);
    label_3->setObjectName(QStringLiteral("label_3"));
    gridLayout->addWidget(label_3, 1, 0, 1, 2);
    colorPicker = new Korvel::Gui::WidgetColorPickerButton(panel);
    colorPicker->setObjectName(QStringLiteral("colorPicker"));
    gridLayout->addWidget(colorPicker, 1, 2, 1, 1);

    const char* tolerance[3] = {"label", "toleranceSlider", "toleranceSpinBox"};
    addSetting(panel, gridLayout, 2, tolerance, label, toleranceSlider, toleranceSpinBox);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 3, 1, 1);
    const char* noise[3] = {"label_2", "noiseSlider", "noizeSpinBox"};
    addSetting(panel, gridLayout, 3, noise, label_2, noiseSlider, noizeSpinBox);
    const char* harshness[3] = {"label_5", "harshnessSlider", "harshnessSpinBox"};
    addSetting(panel, gridLayout, 4, harshness, label_5, harshnessSlider, harshnessSpinBox);
    const char* transparency[3] = {"label_6", "transparencySlider", "transparencySpinBox"};
    addSetting(panel, gridLayout, 5, transparency, label_6, transparencySlider, transparencySpinBox);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    applyButton = new QPushButton(panel);
    applyButton->setObjectName(QStringLiteral("applyButton"));
    horizontalLayout_2->addWidget(applyButton);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout_2, 6, 0, 1, 2);

    gridLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 0, 1, 4);
    gridLayout->setRowStretch(7, 1);
    gridLayout->setColumnMinimumWidth(0, 96);

    retranslateUi(panel);
    const std::pair<QSlider*, QSpinBox*> pairs[] = {{toleranceSlider, toleranceSpinBox},
                                                    {noiseSlider, noizeSpinBox},
                                                    {harshnessSlider, harshnessSpinBox},
                                                    {transparencySlider, transparencySpinBox}};
    for (const auto& [slider, spinBox] : pairs) {
        QObject::connect(slider, &QSlider::valueChanged, spinBox, &QSpinBox::setValue);
        QObject::connect(spinBox, qOverload<int>(&QSpinBox::valueChanged), slider, &QSlider::setValue);
    }
    QMetaObject::connectSlotsByName(panel);
}

void Ui_ChromaKeyControlPanel::retranslateUi(QWidget* panel) {
    panel->setProperty("panel", QCoreApplication::translate("ChromaKeyControlPanel", "chromaKey"));
    panel->setProperty("headerText", QCoreApplication::translate("ChromaKeyControlPanel", "Chroma Key"));
    label_5->setText(QCoreApplication::translate("ChromaKeyControlPanel", "Harshness:"));
    label_3->setText(QCoreApplication::translate("ChromaKeyControlPanel", "Color"));
    label->setText(QCoreApplication::translate("ChromaKeyControlPanel", "Tolerance"));
    label_2->setText(QCoreApplication::translate("ChromaKeyControlPanel", "Noise level"));
    usageLabel->setText(QCoreApplication::translate(
        "ChromaKeyControlPanel",
        "Please place the video you want to remove background from on the PiP track and select it to make settings "
        "available."));
    applyButton->setText(QCoreApplication::translate("ChromaKeyControlPanel", "Apply"));
    label_6->setText(QCoreApplication::translate("ChromaKeyControlPanel", "Transparency:"));
}
