#include "dialogs/StabilizationSetupDialog.h"

#include "dialogs/StabilizationSetupDialogForm.h"
#include "dialogs/StabilizationSetupWidget.h"

#include <widgets/Workaround/Ui.h>

#include <interface/Device/EmbeddedPlayerHelper.h>

#include <QtCore/QEvent>
#include <QtCore/QVariant>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <utility>

StabilizationSetupDialog::StabilizationSetupDialog(const Device::Output<Media::Video>* output, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui_StabilizationSetupDialog>()),
      setupWidget(new StabilizationSetupWidget(this)),
      playerHelper(std::make_unique<Device::EmbeddedPlayerHelper>(output)) {
    ui->setupUi(this);
    ui->settingsLayout->addWidget(setupWidget);
    player = playerHelper->request(Device::EmbeddedPlayerRequest::WholePlayer);
    if (player)
        ui->playerLayout->addWidget(player);
    Workaround::Ui::apply(this);
    connect(setupWidget, &StabilizationSetupWidget::stabilizationStart, this,
            &StabilizationSetupDialog::stabilizationStart);
    connect(setupWidget, &StabilizationSetupWidget::stabilizationSave, this,
            &StabilizationSetupDialog::stabilizationSave);
    connect(setupWidget, &StabilizationSetupWidget::stabilizationCancel, this,
            &StabilizationSetupDialog::stabilizationCancel);
    connect(ui->origin, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit previewModeChangeRequested(false);
    });
    connect(ui->stabilized, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit previewModeChangeRequested(true);
    });
}

StabilizationSetupDialog::~StabilizationSetupDialog() {
    if (!player)
        return;
    // The player goes back to its place before this window's tree goes.
    player->removeEventFilter(this);
    delete std::exchange(promptLabel, nullptr);
    ui->playerLayout->removeWidget(player);
    playerHelper->release();
    // A player nobody took back is the main window's still, not this tree's.
    if (player && isAncestorOf(player))
        player->setParent(nullptr);
}

void StabilizationSetupDialog::setStabilization(Stabilization::Object* settings, bool isNew) {
    setupWidget->setStabilization(settings, isNew);
}

void StabilizationSetupDialog::showStabilizePrompt(const QString& text) {
    if (!player) {
        if (promptLabel)
            promptLabel->show();
        return;
    }
    if (!promptLabel) {
        promptLabel = new QLabel(text, player);
        promptLabel->setObjectName(QStringLiteral("playerStabilizePrompt"));
        promptLabel->setProperty("styleHint", QStringLiteral("stabilizationPrompt"));
        promptLabel->setAlignment(Qt::AlignCenter);
        player->installEventFilter(this);
    }
    promptLabel->show();
    placePrompt();
}

void StabilizationSetupDialog::placePrompt() {
    // The sheet's font and padding make its size.
    promptLabel->ensurePolished();
    const QSize size = promptLabel->sizeHint().boundedTo(player->size());
    promptLabel->setFixedSize(size);
    promptLabel->move((player->width() - size.width()) / 2, (player->height() - size.height()) / 2);
    promptLabel->raise();
}

bool StabilizationSetupDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == player && promptLabel && event->type() == QEvent::Resize)
        placePrompt();
    return QDialog::eventFilter(watched, event);
}

void StabilizationSetupDialog::hideStabilizePrompt() {
    if (promptLabel)
        promptLabel->hide();
}

void StabilizationSetupDialog::previewModeChanged(bool stabilized) {
    QRadioButton* target = nullptr;
    if (ui->origin->isChecked() && stabilized)
        target = ui->stabilized;
    else if (ui->stabilized->isChecked() && !stabilized)
        target = ui->origin;
    if (!target)
        return;
    // Both buttons toggle; neither may ask for the mode back.
    const bool originBlocked = ui->origin->blockSignals(true);
    const bool stabilizedBlocked = ui->stabilized->blockSignals(true);
    target->setChecked(true);
    ui->origin->blockSignals(originBlocked);
    ui->stabilized->blockSignals(stabilizedBlocked);
}

void StabilizationSetupDialog::reject() {
    emit stabilizationCancel();
    QDialog::reject();
}

void StabilizationSetupDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setMinimumSize(size());
    setMaximumSize(size());
}
