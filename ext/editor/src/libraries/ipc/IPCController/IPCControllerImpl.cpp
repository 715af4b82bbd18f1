#include <IPCController/IPCControllerImpl.h>

#include <Protocols/DefaultProtocol/DefaultProtocol.h>
#include <Ziveva/PeerChecks.h>
#include <appaids/ProcessList.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <glog/logging.h>

#include <chrono>

namespace Korvel::App {

namespace {

constexpr int availabilityQuestions = 4;
constexpr auto answerLimit = std::chrono::microseconds(3000000);

std::string AsText(const QByteArray& bytes) {
    return Ziveva::ForLog(bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0')));
}

// The suite application whose executable a bus name claims, if any.
bool ClaimedApp(const QString& who, AppManager::AppID& id) {
    for (AppManager::AppID candidate : {AppManager::ScreenRecorder, AppManager::VideoCapture}) {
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
    std::weak_ptr<Impl> weak = impl;
    impl->context->SetAdmission([weak](const QString& clientName, long long processId) {
        if (const auto self = weak.lock()) {
            std::lock_guard<std::mutex> lock(self->admittedMutex);
            self->admittedProcesses[clientName] = processId;
        }
        return true;
    });
    return impl;
}

IPCController::Impl::~Impl() {
    context->SetAdmission({});
}

AppManager::AppInfoList IPCController::Impl::Candidates(AppManager::AppID id) const {
    return AppManager::GetOrderedListAppInfo(id, customization, compareFunction);
}

QString IPCController::Impl::GetExistConnect(AppManager::AppID id, const Callback& onSuccess,
                                              const Callback& onFailure) {
    if (!AppManager::IsProcessRunning(id))
        return {};
    for (const AppManager::AppInfo& candidate : Candidates(id)) {
        const ProductAppID pid(candidate.first.GetText());
        const QString connectId = pid.GetText();
        if (!pid.IsValid() || !context->HasMember(connectId))
            continue;
        const QByteArray question = protocol->RequestAvailability(ownConnectId);
        availability[connectId] = false;
        for (int attempt = 0; attempt < availabilityQuestions; ++attempt) {
            SendMessage(connectId, question, onSuccess, onFailure);
            if (WaitForAnswer(connectId))
                return connectId;
        }
    }
    return {};
}

bool IPCController::Impl::WaitForAnswer(const QString& connectId) const {
    const auto deadline = std::chrono::steady_clock::now() + answerLimit;
    while (!availability.value(connectId) && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents();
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
    long long processId = 0;
    {
        std::lock_guard<std::mutex> lock(admittedMutex);
        processId = admittedProcesses.value(who);
    }
    if (processId <= 0)
        return false;
    const QString executable = QFileInfo(QString::fromStdString(Core::ProcessExecutable(processId))).canonicalFilePath();
    if (executable.isEmpty())
        return false;
    for (const AppManager::AppInfo& candidate : Candidates(id)) {
        if (candidate.first.GetText() != who || !AppManager::IsTrustedInstallation(id, candidate.second))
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
    protocol->NewApplication(who);
}

void IPCController::Impl::OnMemberQuit(const QString& who) {
    VLOG(30) << "OnMemberQuit (who): " << who.toStdString();
    {
        std::lock_guard<std::mutex> lock(admittedMutex);
        admittedProcesses.remove(who);
    }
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
    availability[who] = true;
}

void IPCController::Impl::OnErrorMessage(const QByteArray& message) {
    VLOG(30) << "Error message: " << AsText(message);
}

}  // namespace Korvel::App
