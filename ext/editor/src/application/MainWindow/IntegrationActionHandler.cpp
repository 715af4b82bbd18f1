#include "MainWindow/IntegrationActionHandler.h"

#include "MainWindow/ControlAvailabilityController.h"

#include <logic/IPC/Controller.h>

#include <QtCore/QVariant>
#include <QtWidgets/QAbstractButton>

#include <glog/logging.h>

namespace {
const QString screenRecorderTag = QStringLiteral("vessaro");
const QString videoCaptureTag = QStringLiteral("tessivo");
}  // namespace

IntegrationActionHandler::IntegrationActionHandler(IPC::Controller& controller,
                                                   Action::ControlAvailabilityController& availability,
                                                   QObject* parent)
    : QObject(parent), controller_(controller) {
    availability.setStartTests([this] { return controller_.canStartVX(); },
                               [this] { return controller_.canStartTQ(); });
    connect(&controller, &IPC::Controller::startStateChanged, &availability,
            &Action::ControlAvailabilityController::handleStartState);
}

void IntegrationActionHandler::addButton(QAbstractButton* button) {
    const QString tag = button->property("integrationTag").toString();
    if (tag != screenRecorderTag && tag != videoCaptureTag)
        return;
    connect(button, &QAbstractButton::clicked, this, [this, tag] { start(tag); });
}

void IntegrationActionHandler::start(const QString& tag) {
    const bool screen = tag == screenRecorderTag;
    if (!(screen ? controller_.isAvailableVX() : controller_.isAvailableTQ())) {
        LOG(WARNING) << "The companion application " << tag.toStdString() << " is not installed";
        return;
    }
    if (screen)
        controller_.runVX();
    else
        controller_.runTQ();
}
