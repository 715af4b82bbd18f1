#include "handlers/IntegrationActionHandler.h"

#include <logic/IPC/Controller.h>

#include <QtCore/QVariant>
#include <QtWidgets/QAbstractButton>

#include <glog/logging.h>

namespace {
const QString ACTION_TESSIVO = QStringLiteral("tessivo");
const QString ACTION_VESSARO = QStringLiteral("vessaro");
}  // namespace

IntegrationActionHandler::IntegrationActionHandler(QObject* parent) {
    setParent(parent);
    tags_ << QStringLiteral("integrationTag");
}

void IntegrationActionHandler::HandleButton(QAbstractButton* button) {
    const QString tag = button->property("integrationTag").toString();
    if (tag == ACTION_TESSIVO)
        connect(button, &QAbstractButton::clicked, this, &IntegrationActionHandler::runTessivo);
    else if (tag == ACTION_VESSARO)
        connect(button, &QAbstractButton::clicked, this, &IntegrationActionHandler::runVessaro);
}

void IntegrationActionHandler::runTessivo() {
    IPC::Controller* suite = IPC::Controller::existing();
    if (suite && suite->isAvailableTQ())
        suite->runTQ();
    else
        LOG(WARNING) << "The video capture application is not installed";
}

void IntegrationActionHandler::runVessaro() {
    IPC::Controller* suite = IPC::Controller::existing();
    if (suite && suite->isAvailableVX())
        suite->runVX();
    else
        LOG(WARNING) << "The screen recorder is not installed";
}
