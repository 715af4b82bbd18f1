#include "dialogs/StabilizationSetupDialogForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {

QFrame* delimiter(QWidget* parent, const char* name) {
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setProperty("styleHint", QStringLiteral("delimiter"));
    return line;
}

}  // namespace

void Ui_StabilizationSetupDialog::setupUi(QDialog* dialog) {
    dialog->setObjectName(QStringLiteral("StabilizationSetupDialog"));
    dialog->resize(1015, 400);
    dialog->setModal(true);
    gridLayout = new QGridLayout(dialog);
    gridLayout->setHorizontalSpacing(10);
    gridLayout->setContentsMargins(9, 16, 16, 9);

    settingsFrame = new QFrame(dialog);
    settingsFrame->setObjectName(QStringLiteral("settingsFrame"));
    settingsLayout = new QVBoxLayout(settingsFrame);
    settingsLayout->setSpacing(0);
    settingsLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(settingsFrame, 0, 0, 2, 1);
    line = delimiter(dialog, "line");
    gridLayout->addWidget(line, 0, 1, 2, 1);

    previewFrame = new QFrame(dialog);
    previewFrame->setObjectName(QStringLiteral("previewFrame"));
    auto* previewLayout = new QVBoxLayout(previewFrame);
    previewLayout->setSpacing(0);
    previewLayout->setContentsMargins(7, 0, 0, 7);
    switcherFrame = new QFrame(previewFrame);
    switcherFrame->setObjectName(QStringLiteral("switcherFrame"));
    auto* switcher = new QGridLayout(switcherFrame);
    switcher->setHorizontalSpacing(16);
    switcher->setVerticalSpacing(0);
    switcher->setContentsMargins(5, 2, 0, 2);
    switcher->addItem(new QSpacerItem(300, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    origin = new QRadioButton(switcherFrame);
    origin->setObjectName(QStringLiteral("origin"));
    origin->setChecked(true);
    switcher->addWidget(origin, 0, 1);
    line_2 = delimiter(switcherFrame, "line_2");
    switcher->addWidget(line_2, 0, 2);
    stabilized = new QRadioButton(switcherFrame);
    stabilized->setObjectName(QStringLiteral("stabilized"));
    switcher->addWidget(stabilized, 0, 3);
    previewLayout->addWidget(switcherFrame);
    playerFrame = new QFrame(previewFrame);
    playerFrame->setObjectName(QStringLiteral("playerFrame"));
    playerLayout = new QVBoxLayout(playerFrame);
    playerLayout->setContentsMargins(0, 16, 0, 0);
    previewLayout->addWidget(playerFrame, 1);
    gridLayout->addWidget(previewFrame, 0, 2, 2, 1);

    retranslateUi(dialog);
}

void Ui_StabilizationSetupDialog::retranslateUi(QDialog* dialog) {
    const auto tr = [](const char* text) { return QCoreApplication::translate("StabilizationSetupDialog", text); };
    dialog->setWindowTitle(tr("Stabilization"));
    origin->setText(tr("Original"));
    stabilized->setText(tr("Stabilized"));
}
