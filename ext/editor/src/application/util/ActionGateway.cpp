#include "util/ActionGateway.h"

#include <QtCore/QEvent>
#include <QtCore/QVariant>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace Action {

Gateway::Gateway() : QObject(nullptr) {}

void Gateway::ProposeAction(const Korvel::ExternalStimulus::Action& action) {
    storage.Add(action);
    if (storage.IsBusy() || isLocked())
        return;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        const QVariant block = modal->property("blockSpontaneousActivityFlag");
        if (block.isValid() && block.toBool()) {
            new HideWatcher(this, modal);
            return;
        }
    }
    while (!storage.IsEmpty())
        storage.ExecAll();
}

void Gateway::CancelActions(const std::string& id) {
    storage.Remove(id);
}

void Gateway::on_lock_released() {
    if (!storage.IsEmpty())
        Gateway::ProposeAction({});
}

void GatewayEmpty::ProposeAction(const Korvel::ExternalStimulus::Action&) {}

void GatewayEmpty::CancelActions(const std::string&) {}

void GatewayEmpty::on_lock_released() {}

HideWatcher::HideWatcher(Gateway* gateway, QWidget* window) : QObject(window), gateway_(gateway) {
    window->installEventFilter(this);
}

HideWatcher::~HideWatcher() {
    if (gateway_)
        gateway_->ProposeAction({});
}

bool HideWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide)
        deleteLater();
    return QObject::eventFilter(watched, event);
}

}  // namespace Action
