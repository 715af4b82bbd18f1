#include <Ziveva/Context.h>

#include <Ziveva/ClientWorker.h>
#include <Ziveva/ContextImpl.h>

namespace Korvel::Ziveva {

Context::Context(const QString& contextName, const QString& clientName, const std::shared_ptr<Listener>& listener,
                 int flags)
    : impl_(std::make_unique<Impl>(this, contextName, clientName, flags)) {
    Listen(listener);
    impl_->InitClient();
}

Context::~Context() {
    blockSignals(true);
    impl_->Cleanup();
}

void Context::Listen(const std::shared_ptr<Listener>& listener) {
    if (listener)
        impl_->listeners.push_back(listener);
}

MessageId Context::Say(const QByteArray& what) {
    return Say(QString(), what);
}

MessageId Context::Say(const QString& to, const QByteArray& what) {
    if (!impl_->clientWorker)
        return 0;
    const MessageId id = impl_->clientWorker->PostMessage(to, what);
    emit impl_->ReadyForSending();
    return id;
}

bool Context::WaitForAllMessagesSent(long long timeoutMs) {
    return impl_->Wait(
        [this] {
            const auto* worker = impl_->clientWorker.data();
            return !worker || (!worker->HasOutgoingMessages() && worker->HasNoUnansweredMessages());
        },
        timeoutMs);
}

bool Context::WaitForAllMessagesSentIgnoringResults(long long timeoutMs) {
    return impl_->Wait(
        [this] {
            const auto* worker = impl_->clientWorker.data();
            return !worker || !worker->HasOutgoingMessages();
        },
        timeoutMs);
}

bool Context::HasMember(const QString& name) const {
    return impl_->clientWorker && impl_->clientWorker->HasMember(name);
}

QStringList Context::Members() const {
    QStringList names;
    if (impl_->clientWorker)
        for (const QByteArray& name : impl_->clientWorker->Members())
            names.append(QString::fromUtf8(name));
    std::sort(names.begin(), names.end());
    return names;
}

long long Context::MemberProcess(const QString& name) const {
    return impl_->clientWorker ? impl_->clientWorker->MemberProcess(name) : 0;
}

long long Context::ServerProcess() const {
    return impl_->clientWorker ? impl_->clientWorker->ServerProcess() : 0;
}

bool Context::WaitMember(const QString& name, long long timeoutMs) const {
    return WaitFor([this, name] { return HasMember(name); }, timeoutMs);
}

bool Context::WaitFor(const std::function<bool()>& condition, long long timeoutMs) const {
    return impl_->Wait(condition, timeoutMs);
}

void Context::SetAdmission(Admission admission) {
    impl_->SetAdmission(std::move(admission));
}

void Context::SetPeerKinds(PeerKinds kinds) {
    impl_->SetPeerKinds(std::move(kinds));
}

QString Context::SocketName() const {
    return impl_->socketName;
}

}  // namespace Korvel::Ziveva
