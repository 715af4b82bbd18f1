#include "ExclusiveClient.h"

#include "ExclusiveService.h"

ExclusiveClient::ExclusiveClient(ExclusiveService* service, QObject* parent) : QObject(parent) {
    setService(service);
}

ExclusiveClient::~ExclusiveClient() {
    if (service_)
        service_->detach(this);
}

ExclusiveService* ExclusiveClient::service() const { return service_; }

void ExclusiveClient::setService(ExclusiveService* service) {
    if (service == service_)
        return;
    finalize();
    if (service_)
        service_->detach(this);
    service_ = service;
    if (service_)
        service_->attach(this);
}

bool ExclusiveClient::isInUse() const { return service_ && service_->holder() == this; }

void ExclusiveClient::use() {
    if (!service_ || isInUse())
        return;
    QPointer<ExclusiveClient> previous(service_->holder());
    service_->setHolder(this);
    if (previous)
        emit previous->intercepted();
}

void ExclusiveClient::breakAll() {
    if (!service_)
        return;
    QPointer<ExclusiveClient> holder(service_->holder());
    if (!holder)
        return;
    service_->setHolder(nullptr);
    if (holder == this)
        emit released();
    else
        emit holder->intercepted();
}

void ExclusiveClient::finalize() {
    if (!isInUse())
        return;
    service_->setHolder(nullptr);
    emit released();
}

void ExclusiveClient::forgetService() { service_ = nullptr; }
