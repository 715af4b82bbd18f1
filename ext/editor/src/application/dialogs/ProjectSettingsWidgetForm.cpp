#include "dialogs/ProjectSettingsWidgetForm.h"

#include <widgets/KComboBox.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

namespace {

QLabel* label(QWidget* widget, const char* name, bool wrap) {
    auto* made = new QLabel(widget);
    made->setObjectName(QString::fromLatin1(name));
    made->setWordWrap(wrap);
    return made;
}

KComboBox* comboBox(QWidget* widget, const char* name, bool eliding) {
    auto* made = new KComboBox(widget);
    made->setObjectName(QString::fromLatin1(name));
    made->setEliding(eliding);
    return made;
}

}  // namespace

void Ui_ProjectSettingsWidget::setupUi(QWidget* widget) {
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("ProjectSettingsWidget"));
    widget->resize(407, 213);

    gridLayout = new QGridLayout(widget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(11);
    gridLayout->setVerticalSpacing(15);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setColumnStretch(0, 1);
    gridLayout->setColumnStretch(2, 1);

    whLabel = label(widget, "whLabel", true);
    gridLayout->addWidget(whLabel, 0, 0, 1, 1);
    resizeLabel = label(widget, "resizeLabel", true);
    gridLayout->addWidget(resizeLabel, 0, 2, 1, 1);
    geometry = comboBox(widget, "geometry", false);
    gridLayout->addWidget(geometry, 1, 0, 1, 2);
    resizeMethod = comboBox(widget, "resizeMethod", false);
    gridLayout->addWidget(resizeMethod, 1, 2, 1, 1);
    resizeHelp = new QToolButton(widget);
    resizeHelp->setObjectName(QStringLiteral("resizeHelp"));
    resizeHelp->setProperty("styleHint", QStringLiteral("help"));
    gridLayout->addWidget(resizeHelp, 1, 3, 1, 1);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    width = new QLineEdit(widget);
    width->setObjectName(QStringLiteral("width"));
    horizontalLayout->addWidget(width);
    xLabel = label(widget, "xLabel", false);
    horizontalLayout->addWidget(xLabel);
    height = new QLineEdit(widget);
    height->setObjectName(QStringLiteral("height"));
    horizontalLayout->addWidget(height);
    gridLayout->addLayout(horizontalLayout, 2, 0, 1, 1);
    keepRatioButton = new QToolButton(widget);
    keepRatioButton->setObjectName(QStringLiteral("keepRatioButton"));
    keepRatioButton->setCheckable(true);
    keepRatioButton->setChecked(true);
    gridLayout->addWidget(keepRatioButton, 2, 1, 1, 1);

    fpsLabel = label(widget, "fpsLabel", false);
    gridLayout->addWidget(fpsLabel, 3, 0, 1, 2);
    fps = comboBox(widget, "fps", true);
    gridLayout->addWidget(fps, 4, 0, 1, 2);
    sampleLabel = label(widget, "sampleLabel", true);
    gridLayout->addWidget(sampleLabel, 5, 0, 1, 2);
    channelsLabel = label(widget, "channelsLabel", true);
    gridLayout->addWidget(channelsLabel, 5, 2, 1, 1);
    sampleRate = comboBox(widget, "sampleRate", false);
    gridLayout->addWidget(sampleRate, 6, 0, 1, 2);
    channels = comboBox(widget, "channels", false);
    gridLayout->addWidget(channels, 6, 2, 1, 1);

    retranslateUi(widget);

    QObject::connect(geometry, SIGNAL(currentIndexChanged(int)), widget, SLOT(displayResolution(int)));
    QObject::connect(width, SIGNAL(editingFinished()), widget, SLOT(widthEdited()));
    QObject::connect(height, SIGNAL(editingFinished()), widget, SLOT(heightEdited()));
    QObject::connect(resizeHelp, SIGNAL(clicked()), widget, SLOT(showResizeTooltip()));
    QObject::connect(keepRatioButton, SIGNAL(clicked()), widget, SLOT(updateKeepAspectRatioTooltip()));
    QMetaObject::connectSlotsByName(widget);
}

void Ui_ProjectSettingsWidget::retranslateUi(QWidget* widget) {
    const char* context = "ProjectSettingsWidget";
    widget->setWindowTitle(QCoreApplication::translate(context, "Project settings"));
    whLabel->setText(QCoreApplication::translate(context, "With x Height"));
    resizeLabel->setText(QCoreApplication::translate(context, "Resize method"));
    xLabel->setText(QCoreApplication::translate(context, "\u00d7"));
    keepRatioButton->setToolTip(QCoreApplication::translate(context, "Scale proportionally"));
    fpsLabel->setText(QCoreApplication::translate(context, "FPS"));
    sampleLabel->setText(QCoreApplication::translate(context, "Sample rate"));
    channelsLabel->setText(QCoreApplication::translate(context, "Channels"));
}
