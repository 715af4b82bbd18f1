#include "ExclusiveService.h"

#include "ExclusiveClient.h"

#include <QtCore/QPointer>

struct ExclusiveService::Impl {
    QList<ExclusiveClient*> clients;  // attached; each detaches itself before it dies
    ExclusiveClient* holder = nullptr;
};

ExclusiveService::ExclusiveService(QObject* parent) : QObject(parent), impl_(std::make_unique<Impl>()) {}

ExclusiveService::~ExclusiveService() {
    const QList<ExclusiveClient*> clients = impl_->clients;
    impl_->clients.clear();
    impl_->holder = nullptr;
    for (ExclusiveClient* client : clients)
        client->forgetService();
}

ExclusiveClient* ExclusiveService::holder() const { return impl_->holder; }

QList<ExclusiveClient*> ExclusiveService::clients() const { return impl_->clients; }

void ExclusiveService::attach(ExclusiveClient* client) {
    if (impl_->clients.contains(client))
        return;
    const QList<ExclusiveClient*> others = impl_->clients;
    impl_->clients.append(client);
    // A client told here may detach or be deleted in its handler.
    for (ExclusiveClient* other : others) {
        QPointer<ExclusiveClient> alive(other);
        if (alive && impl_->clients.contains(other))
            emit other->otherClientAppeared();
    }
}

void ExclusiveService::detach(ExclusiveClient* client) {
    impl_->clients.removeAll(client);
    if (impl_->holder == client)
        setHolder(nullptr);
}

void ExclusiveService::setHolder(ExclusiveClient* client) {
    if (impl_->holder == client)
        return;
    impl_->holder = client;
    emit holderChanged(client);
}
