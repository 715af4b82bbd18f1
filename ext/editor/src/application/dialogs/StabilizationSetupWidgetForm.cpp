#include "dialogs/StabilizationSetupWidgetForm.h"

#include <widgets/KComboBox.h>
#include <widgets/KCustomSlider.h>
#include <widgets/KSpinBox.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <initializer_list>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("StabilizationSetupWidget", text); }

// One parameter row: label, slider and spin box coupled both ways.
void addParameter(QFrame* frame, QGridLayout* grid, int row, const char* name, int minimum, int maximum,
                  int pageStep, QLabel*& label, KCustomSlider*& slider, KSpinBox*& spin) {
    label = new QLabel(frame);
    label->setObjectName(QStringLiteral("label_%1").arg(QLatin1String(name)));
    slider = new KCustomSlider(frame);
    slider->setObjectName(QLatin1String(name));
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(minimum, maximum);
    if (pageStep > 0)
        slider->setPageStep(pageStep);
    slider->setValue(minimum);
    spin = new KSpinBox(frame);
    spin->setObjectName(QStringLiteral("spinBox_%1").arg(QLatin1String(name)));
    spin->setRange(minimum, maximum);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setAlignment(Qt::AlignCenter);
    for (QWidget* control : {static_cast<QWidget*>(slider), static_cast<QWidget*>(spin)}) {
        control->setFocusPolicy(Qt::ClickFocus);
        control->setProperty("editableInFocus", true);
    }
    QObject::connect(slider, &QSlider::valueChanged, spin, &QSpinBox::setValue);
    QObject::connect(spin, qOverload<int>(&QSpinBox::valueChanged), slider, &QSlider::setValue);
    grid->addWidget(label, row, 0);
    grid->addWidget(slider, row, 1);
    grid->addWidget(spin, row, 2);
}

QFrame* paramsFrame(QWidget* parent, const char* name, int top, QGridLayout*& grid) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    grid = new QGridLayout(frame);
    grid->setSpacing(16);
    grid->setContentsMargins(16, top, 16, 16);
    return frame;
}

// Gives the label and value columns of the parameter grids one width each,
// the widest of their texts and fields, so that the rows line up.
void alignColumns(const std::initializer_list<QFrame*>& frames) {
    for (int column : {0, 2}) {
        int widest = 0;
        for (QFrame* frame : frames) {
            auto* grid = static_cast<QGridLayout*>(frame->layout());
            for (int row = 0; row < grid->rowCount(); ++row)
                if (QLayoutItem* item = grid->itemAtPosition(row, column); item && item->widget() &&
                                                                              grid->itemAtPosition(row, 1) != item)
                    widest = std::max(widest, item->widget()->sizeHint().width());
        }
        for (QFrame* frame : frames)
            static_cast<QGridLayout*>(frame->layout())->setColumnMinimumWidth(column, widest);
    }
}

}  // namespace

void Ui_StabilizationSetupWidget::setupUi(QWidget* widget) {
    widget->setObjectName(QStringLiteral("StabilizationSetupWidget"));
    widget->resize(439, 442);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gridLayout = new QGridLayout(widget);
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    stabilizeWidgetCaption = new QLabel(widget);
    stabilizeWidgetCaption->setObjectName(QStringLiteral("stabilizeWidgetCaption"));
    stabilizeWidgetCaption->setProperty("styleHint", QStringLiteral("title"));
    stabilizeWidgetCaption->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    gridLayout->addWidget(stabilizeWidgetCaption, 0, 0);

    auto* infoRow = new QHBoxLayout;
    infoRow->setSpacing(5);
    const int side = widget->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    infoRow->setContentsMargins(side, 15, side, 15);
    stabilizeInfo = new QLabel(widget);
    stabilizeInfo->setObjectName(QStringLiteral("stabilizeInfo"));
    stabilizeInfo->setWordWrap(true);
    stabilizeHelp = new QToolButton(widget);
    stabilizeHelp->setObjectName(QStringLiteral("stabilizeHelp"));
    stabilizeHelp->setProperty("styleHint", QStringLiteral("help"));
    infoRow->addWidget(stabilizeInfo);
    infoRow->addWidget(stabilizeHelp);
    gridLayout->addLayout(infoRow, 1, 0);

    QGridLayout* basic = nullptr;
    basicParams = paramsFrame(widget, "basicParams", 16, basic);
    addParameter(basicParams, basic, 0, "accuracy", 1, 15, 3, label_accuracy, accuracy, spinBox_accuracy);
    addParameter(basicParams, basic, 1, "shakiness", 1, 10, 2, label_shakiness, shakiness, spinBox_shakiness);
    gridLayout->addWidget(basicParams, 3, 0);

    QGridLayout* advanced = nullptr;
    advancedParams = paramsFrame(widget, "advancedParams", 0, advanced);
    addParameter(advancedParams, advanced, 0, "stepsize", 1, 32, 5, label_stepsize, stepsize, spinBox_stepsize);
    addParameter(advancedParams, advanced, 1, "smoothing", 2, 250, 0, label_smoothing, smoothing, spinBox_smoothing);
    label_optzoom = new QLabel(advancedParams);
    label_optzoom->setObjectName(QStringLiteral("label_optzoom"));
    optzoom = new KComboBox(advancedParams);
    optzoom->setObjectName(QStringLiteral("optzoom"));
    optzoom->setEliding(false);
    advanced->addWidget(label_optzoom, 2, 0);
    advanced->addWidget(optzoom, 2, 1, 1, 2);
    gridLayout->addWidget(advancedParams, 4, 0);

    frameExpand = new QFrame(widget);
    frameExpand->setObjectName(QStringLiteral("frameExpand"));
    frameExpand->setFrameShape(QFrame::StyledPanel);
    auto* expandRow = new QHBoxLayout(frameExpand);
    expandButton = new QToolButton(frameExpand);
    expandButton->setObjectName(QStringLiteral("expandButton"));
    expandButton->setFocusPolicy(Qt::NoFocus);
    expandButton->setProperty("styleHint", QStringLiteral("down"));
    expandRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    expandRow->addWidget(expandButton);
    expandRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addWidget(frameExpand, 5, 0);

    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);

    auto* startRow = new QHBoxLayout;
    startRow->setSizeConstraint(QLayout::SetFixedSize);
    startRow->setContentsMargins(0, 10, 0, 10);
    startButton = new QPushButton(widget);
    startButton->setObjectName(QStringLiteral("startButton"));
    startButton->setProperty("styleHint", QStringLiteral("activeButton"));
    startRow->addItem(new QSpacerItem(150, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    startRow->addWidget(startButton);
    startRow->addItem(new QSpacerItem(150, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(startRow, 7, 0);

    gridLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed), 8, 0);
    buttonBox = new QDialogButtonBox(widget);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    gridLayout->addWidget(buttonBox, 9, 0);

    retranslateUi(widget);
}

void Ui_StabilizationSetupWidget::retranslateUi(QWidget*) {
    stabilizeWidgetCaption->setText(tr("Stabilize"));
    stabilizeInfo->setText(tr("Removes camera shake from the selected clip"));
    label_accuracy->setText(tr("Accuracy"));
    label_accuracy->setToolTip(tr("Accuracy affects how precisely the video will be analyzed."));
    label_shakiness->setText(tr("Shakiness"));
    label_shakiness->setToolTip(tr("Shaking determines the amount of unnecessary camera movement."));
    label_stepsize->setText(tr("Step size"));
    label_smoothing->setText(tr("Smoothing"));
    label_optzoom->setText(tr("Optzoom"));
    startButton->setText(tr("Start stabilizing"));
    startButton->setToolTip(tr("Start stabilizing with chosen parameters"));
    alignColumns({basicParams, advancedParams});
}
