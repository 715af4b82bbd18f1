#include "dialogs/StartDialog/StartDialogForm.h"

#include "dialogs/StartDialog/ModeButton.h"

#include <widgets/KLabel.h>

#include <qtaids/Named.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

using Korvel::Util::named;

QSpacerItem* horizontalSpacer() { return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); }

}  // namespace

void Ui_StartDialog::setupUi(QDialog* dialog) {
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("StartDialog"));
    dialog->resize(439, 274);
    dialog->setAutoFillBackground(false);

    verticalLayout_2 = named(new QVBoxLayout(dialog), "verticalLayout_2");
    verticalLayout_2->setSpacing(16);
    verticalLayout_2->setContentsMargins(32, 23, 32, 9);

    topLayout = named(new QHBoxLayout(), "topLayout");
    topLayout->setSpacing(16);
    logo = named(new QLabel(dialog), "logo");
    topLayout->addWidget(logo);
    topLayout->addItem(horizontalSpacer());
    help = named(new QToolButton(dialog), "help");
    help->setProperty("statisticsEvent", QStringLiteral("HELP_CLICKED"));
    topLayout->addWidget(help);
    close = named(new QToolButton(dialog), "close");
    topLayout->addWidget(close);
    verticalLayout_2->addLayout(topLayout);

    projectLayout = named(new QHBoxLayout(), "projectLayout");
    openProject = named(new KLabel(dialog), "openProject");
    openProject->setCursor(Qt::PointingHandCursor);
    openProject->setEliding(false);
    openProject->setProperty("statisticsEvent", QStringLiteral("OPEN_PROJECT_CLICKED"));
    projectLayout->addWidget(openProject);
    projectLayout->addItem(horizontalSpacer());
    verticalLayout_2->addLayout(projectLayout);

    verticalLayout = named(new QVBoxLayout(), "verticalLayout");
    verticalLayout->setSpacing(11);
    mainLayout = named(new QHBoxLayout(), "mainLayout");
    mainLayout->setSpacing(32);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    fullMode = named(new ModeButton(dialog), "fullMode");
    mainLayout->addWidget(fullMode);
    easyMode = named(new ModeButton(dialog), "easyMode");
    mainLayout->addWidget(easyMode);
    verticalLayout->addLayout(mainLayout, 1);
    bottomLayout = named(new QHBoxLayout(), "bottomLayout");
    bottomLayout->setSpacing(16);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addItem(horizontalSpacer());
    verticalLayout->addLayout(bottomLayout);
    verticalLayout_2->addLayout(verticalLayout, 1);

    retranslateUi(dialog);
    QObject::connect(close, SIGNAL(clicked()), dialog, SLOT(reject()));
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_StartDialog::retranslateUi(QDialog* dialog) {
    const auto tr = [](const char* text) { return QCoreApplication::translate("StartDialog", text); };
    dialog->setWindowTitle(tr("New project"));
    logo->setText(QString());
    help->setToolTip(tr("Help"));
    help->setText(QString());
    close->setText(QString());
    openProject->setOriginalText(tr("<u>Open project</u>"));
    fullMode->setText(tr("Create project in\nFULL FEATURE MODE"));
    easyMode->setText(tr("Create project in\nEASY MODE"));
}
