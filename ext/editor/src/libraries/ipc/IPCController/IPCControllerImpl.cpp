#include <IPCController/IPCControllerImpl.h>

#include <Protocols/DefaultProtocol/DefaultProtocol.h>
#include <Ziveva/PeerChecks.h>
#include <appaids/ProcessList.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <glog/logging.h>

#include <chrono>

#include <unistd.h>

namespace Korvel::App {

namespace {

constexpr int availabilityQuestions = 4;
constexpr auto answerLimit = std::chrono::microseconds(3000000);

std::string AsText(const QByteArray& bytes) {
    return Ziveva::ForLog(bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0')));
}

constexpr AppManager::AppID suiteApps[] = {AppManager::ScreenRecorder, AppManager::VideoCapture};

// A suite application speaks text commands, the longest a list of files;
// several of its installations may be running at once. Other peers get
// less, and must keep talking.
Ziveva::Context::PeerKind PeerKindOf(const QString& name) {
    for (AppManager::AppID id : {AppManager::ScreenRecorder, AppManager::VideoCapture, AppManager::AudioCapture,
                                 AppManager::CaptureStudio, AppManager::Editor}) {
        if (AppManager::IsVaildAppId(id, name))
            return {QStringLiteral("application %1").arg(int(id)), 4, 1 << 20, 0};
    }
    return {QStringLiteral("other"), 4, 64 << 10, 30000};
}

QString CanonicalExecutable(long long processId) {
    return QFileInfo(QString::fromStdString(Core::ProcessExecutable(processId))).canonicalFilePath();
}

// The suite application whose executable a bus name claims, if any.
bool ClaimedApp(const QString& who, AppManager::AppID& id) {
    for (AppManager::AppID candidate : suiteApps) {
        if (AppManager::IsVaildAppId(candidate, who)) {
            id = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace

std::shared_ptr<IPCController::Impl> IPCController::Impl::Create(
    const std::shared_ptr<ICustomizationManager>& customization,
    const std::shared_ptr<AppManager::CompareFunction>& compareFunction, const QString& connectId) {
    std::shared_ptr<Impl> impl(new Impl);
    impl->compareFunction = compareFunction;
    impl->customization = customization;
    impl->protocol = std::make_shared<DefaultProtocol>();
    impl->ownConnectId = connectId.isEmpty() ? AppManager::GetCurrentConnectId(customization) : connectId;
    impl->protocol->RegisterEventHandler(impl.get());
    impl->context = std::make_shared<Ziveva::Context>(IPCController::CONTEXT_NAME_FOR_ALL_PRODUCT,
                                                      impl->ownConnectId, impl, 0);
    impl->context->SetPeerKinds(PeerKindOf);
    return impl;
}

IPCController::Impl::~Impl() = default;

AppManager::AppInfoList IPCController::Impl::Candidates(AppManager::AppID id) const {
    return AppManager::GetOrderedListAppInfo(id, customization, compareFunction);
}

QString IPCController::Impl::GetExistConnect(AppManager::AppID id, const Callback& onSuccess,
                                              const Callback& onFailure, bool keptAnswers) {
    if (!AppManager::IsProcessRunning(id))
        return {};
    for (const AppManager::AppInfo& candidate : Candidates(id)) {
        const ProductAppID pid(candidate.first.GetText());
        const QString connectId = pid.GetText();
        if (!pid.IsValid() || !context->HasMember(connectId))
            continue;
        if (keptAnswers && availability.value(connectId))
            return connectId;
        if (keptAnswers && unanswered.contains(connectId))
            continue;
        const QByteArray question = protocol->RequestAvailability(ownConnectId);
        availability[connectId] = false;
        unanswered.remove(connectId);
        for (int attempt = 0; attempt < availabilityQuestions; ++attempt) {
            SendMessage(connectId, question, onSuccess, onFailure);
            if (WaitForAnswer(connectId))
                return connectId;
            if (!context->HasMember(connectId))
                break;
        }
        if (context->HasMember(connectId))
            unanswered.insert(connectId);
    }
    return {};
}

bool IPCController::Impl::WaitForAnswer(const QString& connectId) const {
    context->WaitFor([&] { return availability.value(connectId) || !context->HasMember(connectId); },
                     std::chrono::duration_cast<std::chrono::milliseconds>(answerLimit).count());
    return availability.value(connectId);
}

QString IPCController::Impl::GetOrCreateConnect(AppManager::AppID id, const QStringList& arguments,
                                                 const Callback& onSuccess, const Callback& onFailure, bool* joined) {
    const QString existing = GetExistConnect(id, onSuccess, onFailure);
    if (joined)
        *joined = !existing.isEmpty();
    if (!existing.isEmpty())
        return existing;
    for (const AppManager::AppInfo& candidate : Candidates(id)) {
        const ProductAppID pid(candidate.first.GetText());
        if (!pid.IsValid() || !AppManager::IsTrustedInstallation(id, candidate.second))
            continue;
        if (AppManager::IsProcessRunning(id)) {
            LOG(ERROR) << "Process with name " << AppManager::GetProcessName(id).toStdString() << " already run";
            return {};
        }
        joinedDuringStart.remove(pid.GetText());
        // A companion joins this side's server and gives up at once when it
        // finds none: this side's own connection comes first.
        context->WaitMember(ownConnectId, joinLimitMs);
        AppManager::RunProcess(id, candidate.second, arguments);
        const bool member = context->WaitMember(pid.GetText(), joinLimitMs);
        if (member || joinedDuringStart.remove(pid.GetText())) {
            if (joined)
                *joined = true;
            return GetExistConnect(id, onSuccess, onFailure);
        }
        LOG(ERROR) << "Can't run the " << pid.GetText().toStdString();
    }
    return {};
}

void IPCController::Impl::SendMessage(const QString& to, const QByteArray& message, Callback onSuccess,
                                      Callback onFailure) {
    const long long messageId = context->Say(to, message);
    VLOG(30) << "SendMessage (messageId, to, message): " << messageId << " , " << to.toStdString() << " , "
             << AsText(message);
    if (onSuccess || onFailure)
        pendingCallbacks[messageId] = qMakePair(std::move(onSuccess), std::move(onFailure));
}

bool IPCController::Impl::IsTrustedSender(const QString& who) const {
    if (who.isEmpty() || !AppManager::IsConnectionAllowed(who, ownConnectId))
        return false;
    AppManager::AppID id;
    if (!ClaimedApp(who, id))
        return false;
    // The sender's process is what the serving endpoint admitted under its
    // name, which counts only when the server is one of the suite's own.
    return IsTrustedServer(context->ServerProcess()) && RunsTrustedExecutable(id, context->MemberProcess(who), who);
}

bool IPCController::Impl::IsTrustedServer(long long processId) const {
    if (processId <= 0)
        return false;
    if (processId == getpid())
        return true;
    const QString executable = CanonicalExecutable(processId);
    if (!executable.isEmpty() && executable == CanonicalExecutable(getpid()))
        return true;
    for (AppManager::AppID id : suiteApps)
        if (RunsTrustedExecutable(id, processId, {}))
            return true;
    return false;
}

bool IPCController::Impl::RunsTrustedExecutable(AppManager::AppID id, long long processId, const QString& who) const {
    if (processId <= 0)
        return false;
    const QString executable = CanonicalExecutable(processId);
    if (executable.isEmpty())
        return false;
    for (const AppManager::AppInfo& candidate : Candidates(id)) {
        if ((!who.isEmpty() && candidate.first.GetText() != who) ||
            !AppManager::IsTrustedInstallation(id, candidate.second))
            continue;
        const QDir folder(QString::fromStdString(candidate.second.string()));
        if (QFileInfo(folder.filePath(AppManager::GetProcessName(id))).canonicalFilePath() == executable)
            return true;
    }
    return false;
}

void IPCController::Impl::OnMessage(const QString& from, const QByteArray& what) {
    VLOG(30) << "OnMessage (from, what): " << from.toStdString() << " , " << AsText(what);
    const QString outer = currentSender;
    currentSender = from;
    try {
        protocol->ParseMessageAndExecCallBack(what);
    } catch (...) {
        currentSender = outer;
        throw;
    }
    currentSender = outer;
}

void IPCController::Impl::OnResult(long long messageId, Ziveva::ErrorCode code, const QString& description) {
    VLOG(30) << "OnResult: (msgId, errorCode, description): " << messageId << " , " << int(code) << " , "
             << description.toStdString();
    const auto found = pendingCallbacks.find(messageId);
    if (found == pendingCallbacks.end())
        return;
    const QPair<Callback, Callback> callbacks = found.value();
    pendingCallbacks.erase(found);
    if (code == Ziveva::Ok) {
        if (callbacks.first)
            callbacks.first();
    } else if (callbacks.second) {
        callbacks.second();
    }
}

void IPCController::Impl::OnNewMember(const QString& who) {
    VLOG(30) << "OnNewMember: " << who.toStdString();
    joinedDuringStart.insert(who);
    ForgetAnswers(who);
    protocol->NewApplication(who);
}

void IPCController::Impl::OnMemberQuit(const QString& who) {
    VLOG(30) << "OnMemberQuit (who): " << who.toStdString();
    ForgetAnswers(who);
    protocol->ApplicationQuit(who);
}

void IPCController::Impl::OnStartFrom(const QString& who) {
    if (!IsTrustedSender(currentSender) || who != currentSender) {
        LOG(WARNING) << "Refused START_FROM of the member " << currentSender.toStdString();
        return;
    }
    startedFrom[who] = true;
}

void IPCController::Impl::OnRequestAvailability(const QString& who) {
    VLOG(30) << "OnRequestAvailability (who): " << who.toStdString();
    SendMessage(who, protocol->AvailableState(ownConnectId), {}, {});
}

void IPCController::Impl::OnAvailableState(const QString& who) {
    VLOG(30) << "OnAvailableState (who): " << who.toStdString();
    // An answer counts only for the member that gives it.
    if (who != currentSender) {
        LOG(WARNING) << "Refused the availability of " << who.toStdString() << " told by the member "
                     << currentSender.toStdString();
        return;
    }
    availability[who] = true;
    unanswered.remove(who);
}

void IPCController::Impl::ForgetAnswers(const QString& who) {
    availability.remove(who);
    unanswered.remove(who);
}

void IPCController::Impl::OnErrorMessage(const QByteArray& message) {
    VLOG(30) << "Error message: " << AsText(message);
}

}  // namespace Korvel::App
