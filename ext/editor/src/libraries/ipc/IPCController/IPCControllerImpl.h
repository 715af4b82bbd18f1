#pragma once

#include <IPCController/IPCController.h>
#include <Protocols/DefaultProtocol/DefaultProtocolEvents.h>
#include <Ziveva/Context.h>
#include <Ziveva/Listener.h>

#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QSet>

namespace Korvel::App {

class IPCController::Impl : public Ziveva::Listener,
                            public DefaultProtocolEvents,
                            public std::enable_shared_from_this<IPCController::Impl> {
public:
    using Callback = std::function<void()>;

    static std::shared_ptr<Impl> Create(const std::shared_ptr<ICustomizationManager>& customization,
                                        const std::shared_ptr<AppManager::CompareFunction>& compareFunction,
                                        const QString& connectId);
    ~Impl() override;

    void OnMessage(const QString& from, const QByteArray& what) override;
    void OnResult(long long messageId, Ziveva::ErrorCode code, const QString& description) override;
    void OnNewMember(const QString& who) override;
    void OnMemberQuit(const QString& who) override;

    void OnStartFrom(const QString& who) override;
    void OnRequestAvailability(const QString& who) override;
    void OnAvailableState(const QString& who) override;
    void OnErrorMessage(const QByteArray& message) override;

    AppManager::AppInfoList Candidates(AppManager::AppID id) const;
    // With `keptAnswers`, a member that answered or left questions
    // unanswered since it joined is not asked again: what it did stands.
    QString GetExistConnect(AppManager::AppID id, const Callback& onSuccess, const Callback& onFailure,
                            bool keptAnswers = false);
    // `joined`, when given, tells whether the application was found on the
    // bus or joined it, even if it did not answer or has left since.
    QString GetOrCreateConnect(AppManager::AppID id, const QStringList& arguments, const Callback& onSuccess,
                               const Callback& onFailure, bool* joined = nullptr);
    void SendMessage(const QString& to, const QByteArray& message, Callback onSuccess, Callback onFailure);
    // Runs events until the member answers, leaves, or a question's time is
    // up; whether it answered.
    bool WaitForAnswer(const QString& connectId) const;
    // Drops what a member answered, as it joins or leaves.
    void ForgetAnswers(const QString& who);
    bool IsTrustedSender(const QString& who) const;
    // Whether the process is this program, or a suite application from a
    // trusted installation: one whose word on its members counts.
    bool IsTrustedServer(long long processId) const;
    // Whether the program file of the process is the application's own in
    // one of its trusted installations; the candidate's identity must be
    // `who` unless `who` is empty.
    bool RunsTrustedExecutable(AppManager::AppID id, long long processId, const QString& who) const;

    std::shared_ptr<Ziveva::Context> context;
    std::shared_ptr<DefaultProtocol> protocol;
    QString ownConnectId;
    QMap<long long, QPair<Callback, Callback>> pendingCallbacks;
    QMap<QString, bool> startedFrom;
    QMap<QString, bool> availability;
    // Members whose questions went unanswered since they joined.
    QSet<QString> unanswered;
    std::shared_ptr<AppManager::CompareFunction> compareFunction;
    std::shared_ptr<ICustomizationManager> customization;
    QString currentSender;
    // Members seen joining while a start waits for them; one may join and
    // leave again before the wait looks.
    QSet<QString> joinedDuringStart;
    long long joinLimitMs = IPCController::defaultJoinLimitMs;

private:
    Impl() = default;
};

}  // namespace Korvel::App
