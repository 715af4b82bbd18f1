#pragma once

#include <Ziveva/Context.h>

#include <QtCore/QPointer>
#include <QtCore/QThread>

#include <atomic>
#include <mutex>
#include <vector>

namespace Korvel::Ziveva {

// The roles, threads and listeners of a context, on the context's thread.
class Context::Impl : public QObject {
    Q_OBJECT

public:
    class ClientWorker;
    class ServerWorker;

    Impl(Context* owner, const QString& contextName, const QString& clientName, int flags);
    ~Impl() override;

    void InitClient();
    void InitServer();
    void InitServerAndDeferStatus();
    // Stops both workers and their threads.
    void Cleanup();
    void ForAllListeners(const std::function<void(std::shared_ptr<Listener>)>& call);
    QString GetContextAndClientPair() const;

    // Runs this thread's events until `condition` holds or `timeoutMs` has
    // passed, waking on every change that may make it hold.
    bool Wait(const std::function<bool()>& condition, long long timeoutMs);

    // Whether the admission hook lets `clientName` join; server thread.
    bool Admit(const QString& clientName, long long processId);
    void SetAdmission(Admission admission);
    // The kind of `clientName`; server thread.
    PeerKind KindOf(const QString& clientName);
    void SetPeerKinds(PeerKinds kinds);

    static long long SteadyNowNs();

    Context* const owner;
    const int flags;
    const QByteArray contextName;
    const QByteArray clientName;
    const QString socketName;
    std::atomic<bool> stopping{false};

    std::vector<std::weak_ptr<Listener>> listeners;
    QPointer<ClientWorker> clientWorker;
    QThread clientThread;
    std::atomic<long long> lastConnectionNs{0};
    std::atomic<int> sendDelayMs{0};
    QPointer<ServerWorker> serverWorker;
    std::unique_ptr<QThread> serverThread;
    std::atomic<long long> serverStartNs{0};
    std::atomic<int> statusDelayMs{0};

signals:
    void ReadyForClient();
    void ReadyForServer();
    void ReadyForSending();
    // Something a wait may be waiting for has changed.
    void Progress();

private:
    void OnMembersChanged(const QStringList& joined, const QStringList& quit);
    void OnResult(MessageId msgId, ErrorCode errorCode, const QString& errorDescription);

    bool registeredPair_ = false;
    std::mutex admissionMutex_;  // protects admission_ and kinds_
    Admission admission_;
    PeerKinds kinds_;
};

}  // namespace Korvel::Ziveva
