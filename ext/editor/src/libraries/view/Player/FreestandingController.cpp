#include "FreestandingController.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QAbstractButton>

PlayerControlPanel::FreestandingController::FreestandingController(QAbstractButton* button, QObject* parent)
    : PubSub::Agent("PlayerControlPanel::FreestandingController"), QObject(parent), button_(button) {
    connect(button, &QAbstractButton::toggled, this, &FreestandingController::toggled);
    retranslate();
}

PlayerControlPanel::FreestandingController::~FreestandingController() = default;

void PlayerControlPanel::FreestandingController::setVideoDevice(const Device::Output<Media::Video>* output) {
    if (routed_)
        unsubscribe(routed_);
    output_ = output;
    routed_ = output;
    if (routed_)
        subscribe(routed_);
}

void PlayerControlPanel::FreestandingController::retranslate() {
    if (button_)
        button_->setToolTip(button_->isChecked() ? tr("Put the player back") : tr("Detach the player"));
}

void PlayerControlPanel::FreestandingController::toggled(bool checked) {
    retranslate();
    PubSub::publish(Device::FreestandingPlayerRequest(output_, checked));
}

void PlayerControlPanel::FreestandingController::notify(const Device::FreestandingPlayerNotification& notification) {
    if (!button_)
        return;
    {
        const QSignalBlocker blocker(button_);
        button_->setChecked(notification.freestanding);
    }
    retranslate();
}
