#include "dialogs/TransitionSettingsDialogForm.h"

#include <widgets/KLabel.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QHBoxLayout* rowIn(QFrame* frame, const char* name, int spacing) {
    auto* layout = new QHBoxLayout(frame);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

}  // namespace

void Ui_TransitionSettingsDialog::setupUi(QDialog* dialog) {
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("TransitionSettingsDialog"));
    dialog->resize(356, 341);
    dialog->setWindowTitle(QString());

    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(15);
    verticalLayout->setContentsMargins(16, 16, 16, 10);

    transitionFrame = new QFrame(dialog);
    transitionFrame->setObjectName(QStringLiteral("transitionFrame"));
    gridLayout = new QGridLayout(transitionFrame);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(16);
    gridLayout->setContentsMargins(16, 16, 16, 16);
    gridLayout->setColumnStretch(0, 1);
    gridLayout->setColumnStretch(1, 1);

    appliedTransitionLabel = new QLabel(transitionFrame);
    appliedTransitionLabel->setObjectName(QStringLiteral("appliedTransitionLabel"));
    gridLayout->addWidget(appliedTransitionLabel, 0, 0);

    frame_2 = new QFrame(transitionFrame);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    frame_2->setFrameShape(QFrame::NoFrame);
    frame_2->setFrameShadow(QFrame::Plain);
    frame_2->setLineWidth(0);
    horizontalLayout_11 = rowIn(frame_2, "horizontalLayout_11", 0);
    transitionNameLabel = new QLabel(frame_2);
    transitionNameLabel->setObjectName(QStringLiteral("transitionNameLabel"));
    horizontalLayout_11->addWidget(transitionNameLabel);
    removeTransitionButton = new QToolButton(frame_2);
    removeTransitionButton->setObjectName(QStringLiteral("removeTransitionButton"));
    horizontalLayout_11->addWidget(removeTransitionButton);
    horizontalLayout_11->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addWidget(frame_2, 0, 1);

    transitionDurationLabel = new QLabel(transitionFrame);
    transitionDurationLabel->setObjectName(QStringLiteral("transitionDurationLabel"));
    gridLayout->addWidget(transitionDurationLabel, 1, 0);

    frame = new QFrame(transitionFrame);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    horizontalLayout_8 = rowIn(frame, "horizontalLayout_8", 5);
    transitionDurationEdit = new QTimeEdit(frame);
    transitionDurationEdit->setObjectName(QStringLiteral("transitionDurationEdit"));
    transitionDurationEdit->setFocusPolicy(Qt::ClickFocus);
    transitionDurationEdit->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    transitionDurationEdit->setDisplayFormat(QStringLiteral("ss.zzz"));
    transitionDurationEdit->setCurrentSection(QDateTimeEdit::SecondSection);
    horizontalLayout_8->addWidget(transitionDurationEdit);
    labelSec = new QLabel(frame);
    labelSec->setObjectName(QStringLiteral("labelSec"));
    labelSec->setMargin(0);
    horizontalLayout_8->addWidget(labelSec);
    horizontalLayout_8->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addWidget(frame, 1, 1);

    horizontalFrame = new QFrame(transitionFrame);
    horizontalFrame->setObjectName(QStringLiteral("horizontalFrame"));
    horizontalLayout = rowIn(horizontalFrame, "horizontalLayout", 6);
    applyToAllTransitions = new QCheckBox(horizontalFrame);
    applyToAllTransitions->setObjectName(QStringLiteral("applyToAllTransitions"));
    horizontalLayout->addWidget(applyToAllTransitions);
    klabel = new KLabel(horizontalFrame);
    klabel->setObjectName(QStringLiteral("klabel"));
    klabel->setProperty("eliding", false);
    horizontalLayout->addWidget(klabel);
    horizontalLayout->setStretch(1, 1);
    gridLayout->addWidget(horizontalFrame, 2, 1);

    gridLayout->addItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0, 1, 2);

    overlapStrategyLabel = new QLabel(transitionFrame);
    overlapStrategyLabel->setObjectName(QStringLiteral("overlapStrategyLabel"));
    overlapStrategyLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    gridLayout->addWidget(overlapStrategyLabel, 4, 0);

    gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setHorizontalSpacing(16);
    gridLayout_2->setVerticalSpacing(8);
    for (int row = 0; row < 3; ++row)
        gridLayout_2->setRowMinimumHeight(row, 20);
    strategySmart = new QRadioButton(transitionFrame);
    strategySmart->setObjectName(QStringLiteral("strategySmart"));
    strategySmart->setChecked(true);
    gridLayout_2->addWidget(strategySmart, 0, 0);
    strategyHelp = new QToolButton(transitionFrame);
    strategyHelp->setObjectName(QStringLiteral("strategyHelp"));
    strategyHelp->setProperty("styleHint", QStringLiteral("help"));
    gridLayout_2->addWidget(strategyHelp, 0, 1);
    gridLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    strategyFreeze = new QRadioButton(transitionFrame);
    strategyFreeze->setObjectName(QStringLiteral("strategyFreeze"));
    gridLayout_2->addWidget(strategyFreeze, 1, 0, 1, 3);
    strategyStretch = new QRadioButton(transitionFrame);
    strategyStretch->setObjectName(QStringLiteral("strategyStretch"));
    gridLayout_2->addWidget(strategyStretch, 2, 0, 1, 3);
    gridLayout->addLayout(gridLayout_2, 4, 1);

    verticalLayout->addWidget(transitionFrame);

    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                  QDialogButtonBox::RestoreDefaults);
    verticalLayout->addWidget(buttonBox);

    retranslateUi(dialog);

    QObject::connect(transitionDurationEdit, SIGNAL(timeChanged(QTime)), dialog,
                     SLOT(changeTransitionDuration(QTime)));
    QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
    QObject::connect(removeTransitionButton, SIGNAL(clicked()), dialog, SLOT(removeTransition()));
    QObject::connect(applyToAllTransitions, SIGNAL(stateChanged(int)), dialog,
                     SLOT(applyTransitionDurationToAll()));
    QObject::connect(klabel, SIGNAL(clicked()), applyToAllTransitions, SLOT(animateClick()));
    QObject::connect(strategyHelp, SIGNAL(clicked()), dialog, SLOT(showStrategyTooltip()));
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_TransitionSettingsDialog::retranslateUi(QDialog* dialog) {
    const char* context = "TransitionSettingsDialog";
    appliedTransitionLabel->setText(QCoreApplication::translate(context, "Applied transition:"));
    removeTransitionButton->setToolTip(QCoreApplication::translate(context, "Remove transition"));
    transitionDurationLabel->setText(QCoreApplication::translate(context, "Transition duration"));
    transitionDurationLabel->setToolTip(QCoreApplication::translate(
        context,
        "Set the length of the current transition. Note that it cannot be longer than the shortest of the clips it "
        "connects."));
    transitionDurationEdit->setToolTip(QCoreApplication::translate(context, "ss.ms"));
    labelSec->setText(QCoreApplication::translate(context, "sec."));
    horizontalFrame->setToolTip(QCoreApplication::translate(
        context, "The above duration will be applied to all transitions that are currently in your project."));
    klabel->setProperty("originalText", QCoreApplication::translate(context, "Apply duration to all transitions"));
    overlapStrategyLabel->setText(QCoreApplication::translate(context, "Overlap strategy:"));
    strategySmart->setText(QCoreApplication::translate(context, "Smart"));
    strategyFreeze->setText(QCoreApplication::translate(context, "Freeze"));
    strategyStretch->setText(QCoreApplication::translate(context, "Stretch"));
}
