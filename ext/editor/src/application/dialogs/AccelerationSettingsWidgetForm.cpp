#include "dialogs/AccelerationSettingsWidgetForm.h"

#include <widgets/KLabel.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>

namespace {

// One accelerator's row: the box in column 0, its label and picture in a
// box of column 1. A click on the label clicks the box.
void addRow(QWidget* widget, QGridLayout* grid, int row, const char* layoutName, const char* boxName,
            const char* labelName, const char* pictureName, QCheckBox*& box, QHBoxLayout*& layout, KLabel*& label,
            QLabel*& picture) {
    box = new QCheckBox(widget);
    box->setObjectName(QString::fromLatin1(boxName));
    box->setTristate(true);
    grid->addWidget(box, row, 0);
    layout = new QHBoxLayout();
    layout->setObjectName(QString::fromLatin1(layoutName));
    label = new KLabel(widget);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setWordWrap(true);
    label->setEliding(false);
    layout->addWidget(label);
    picture = new QLabel(widget);
    picture->setObjectName(QString::fromLatin1(pictureName));
    picture->setMinimumSize(56, 22);
    layout->addWidget(picture);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(layout, row, 1);
    QObject::connect(label, SIGNAL(clicked()), box, SLOT(animateClick()));
}

QLabel* linkLabel(QWidget* widget, const char* name) {
    auto* label = new QLabel(widget);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(true);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

}  // namespace

void Ui_AccelerationSettingsWidget::setupUi(QWidget* widget) {
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("AccelerationSettingsWidget"));
    widget->resize(404, 283);
    gridLayout = new QGridLayout(widget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(11);
    gridLayout->setVerticalSpacing(15);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setColumnStretch(1, 1);

    addRow(widget, gridLayout, 0, "horizontalLayout_7", "useIntelMediaHW", "labelIntelMediaHW", "pictureIntelMediaHW",
           useIntelMediaHW, horizontalLayout_7, labelIntelMediaHW, pictureIntelMediaHW);
    addRow(widget, gridLayout, 1, "horizontalLayout_8", "useIntelMediaSW", "labelIntelMediaSW", "pictureIntelMediaSW",
           useIntelMediaSW, horizontalLayout_8, labelIntelMediaSW, pictureIntelMediaSW);
    intelMediaLearnMore = linkLabel(widget, "intelMediaLearnMore");
    gridLayout->addWidget(intelMediaLearnMore, 2, 0, 1, 2);
    addRow(widget, gridLayout, 3, "horizontalLayout", "useNVENC", "labelNVENC", "pictureNVENC", useNVENC,
           horizontalLayout, labelNVENC, pictureNVENC);
    nvencLearnMore = linkLabel(widget, "nvencLearnMore");
    gridLayout->addWidget(nvencLearnMore, 4, 0, 1, 2);
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 0, 1, 2);

    retranslateUi(widget);
    QMetaObject::connectSlotsByName(widget);
}

void Ui_AccelerationSettingsWidget::retranslateUi(QWidget*) {
    const char* context = "AccelerationSettingsWidget";
    labelIntelMediaHW->setOriginalText(QCoreApplication::translate(context, "Enable Intel\u00ae hardware acceleration"));
    labelIntelMediaSW->setOriginalText(QCoreApplication::translate(context, "Enable Intel\u00ae software acceleration"));
    labelNVENC->setOriginalText(QCoreApplication::translate(context, "Enable NVENC"));
}
