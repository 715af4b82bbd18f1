#include <IPCController/IPCController.h>

#include <IPCController/IPCControllerImpl.h>

namespace Korvel::App {

const QString IPCController::CONTEXT_NAME_FOR_ALL_PRODUCT = QStringLiteral("KorvelSuite");

IPCController::IPCController(const std::shared_ptr<ICustomizationManager>& customization,
                             const std::shared_ptr<AppManager::CompareFunction>& compareFunction,
                             const QString& connectId)
    : impl_(Impl::Create(customization, compareFunction, connectId)) {}

IPCController::~IPCController() = default;

std::shared_ptr<DefaultProtocol> IPCController::GetProtocol() const {
    return impl_->protocol;
}

QString IPCController::GetConnectId() const {
    return impl_->ownConnectId;
}

void IPCController::SendIPCMessage(AppManager::AppID id, const QByteArray& message, std::function<void()> onDelivered,
                                   std::function<void()> onFailed) {
    const QString to = impl_->GetExistConnect(id, [] {}, onFailed);
    if (!to.isEmpty())
        impl_->SendMessage(to, message, std::move(onDelivered), std::move(onFailed));
    else if (onFailed)
        onFailed();
}

void IPCController::Run(AppManager::AppID id, const QStringList& arguments, std::function<void()> onSuccess,
                        std::function<void()> onFailure) {
    bool joined = false;
    impl_->GetOrCreateConnect(id, arguments, onSuccess, onFailure, &joined);
    if (!joined && onFailure)
        onFailure();
}

bool IPCController::IsConnected(AppManager::AppID id) {
    return !impl_->GetExistConnect(id, {}, {}, true).isEmpty();
}

bool IPCController::IsAvailable(AppManager::AppID id) const {
    for (const AppManager::AppInfo& candidate : impl_->Candidates(id))
        if (AppManager::IsTrustedInstallation(id, candidate.second))
            return true;
    return false;
}

bool IPCController::IsStartedFrom(AppManager::AppID id) const {
    for (const AppManager::AppInfo& candidate : impl_->Candidates(id))
        if (candidate.first.IsValid() && impl_->startedFrom.value(candidate.first.GetText()))
            return true;
    return false;
}

bool IPCController::IsAlone() const {
    QStringList members = impl_->context->Members();
    members.removeAll(impl_->ownConnectId);
    return members.isEmpty();
}

QString IPCController::CurrentSender() const {
    return impl_->currentSender;
}

bool IPCController::IsCurrentSenderTrusted() const {
    return impl_->IsTrustedSender(impl_->currentSender);
}

void IPCController::SetJoinLimit(long long milliseconds) {
    impl_->joinLimitMs = milliseconds;
}

}  // namespace Korvel::App
