#include "dialogs/SlideshowDialogForm.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTimeEdit>

namespace {

QTimeEdit* durationEdit(QDialog* dialog, const char* name) {
    auto* edit = new QTimeEdit(dialog);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    edit->setDisplayFormat(QStringLiteral("HH:mm:ss.zzz"));
    edit->setCurrentSectionIndex(2);
    return edit;
}

}  // namespace

void Ui_SlideshowDialog::setupUi(QDialog* dialog) {
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("SlideshowDialog"));
    dialog->resize(340, 224);
    dialog->setMinimumWidth(340);

    gridLayout = new QGridLayout(dialog);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(11);
    gridLayout->setVerticalSpacing(15);

    lableTitle = new QLabel(dialog);
    lableTitle->setObjectName(QStringLiteral("lableTitle"));
    gridLayout->addWidget(lableTitle, 0, 0, 1, 3);
    transitions = new QComboBox(dialog);
    transitions->setObjectName(QStringLiteral("transitions"));
    gridLayout->addWidget(transitions, 1, 0, 1, 3);
    labelTransitionDuration = new QLabel(dialog);
    labelTransitionDuration->setObjectName(QStringLiteral("labelTransitionDuration"));
    gridLayout->addWidget(labelTransitionDuration, 2, 0, 1, 2);
    transitoinDuration = durationEdit(dialog, "transitoinDuration");
    gridLayout->addWidget(transitoinDuration, 2, 2);
    labelSlideDuration = new QLabel(dialog);
    labelSlideDuration->setObjectName(QStringLiteral("labelSlideDuration"));
    gridLayout->addWidget(labelSlideDuration, 3, 0, 1, 2);
    slideDuration = durationEdit(dialog, "slideDuration");
    gridLayout->addWidget(slideDuration, 3, 2);
    gridLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0, 1, 3);
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    gridLayout->addWidget(buttonBox, 5, 0, 1, 3);

    retranslateUi(dialog);

    QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
    QObject::connect(transitoinDuration, SIGNAL(timeChanged(QTime)), dialog, SLOT(updateDuration(QTime)));
    QObject::connect(slideDuration, SIGNAL(timeChanged(QTime)), dialog, SLOT(updateDuration(QTime)));
    QObject::connect(transitions, SIGNAL(currentIndexChanged(int)), dialog,
                     SLOT(updateTransitionDurationAvailability(int)));
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_SlideshowDialog::retranslateUi(QDialog* dialog) {
    const char* context = "SlideshowDialog";
    dialog->setWindowTitle(QCoreApplication::translate(context, "Create slideshow"));
    lableTitle->setText(QCoreApplication::translate(context, "Select transitions for the whole project"));
    labelTransitionDuration->setText(QCoreApplication::translate(context, "Transition duration:"));
    labelSlideDuration->setText(QCoreApplication::translate(context, "Slide duration:"));
}
