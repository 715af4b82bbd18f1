#pragma once

#include <Ziveva/ContextImpl.h>
#include <Ziveva/PacketParser.h>

#include <QtCore/QHash>
#include <QtCore/QList>

#include <atomic>
#include <mutex>
#include <shared_mutex>

class QLocalSocket;
class QTimer;

namespace Korvel::Ziveva {

// A context's connection to the serving endpoint, on the client thread:
// introduces the client, keeps the member list, sends the queued messages
// and turns received packets into signals.
class Context::Impl::ClientWorker : public QObject {
    Q_OBJECT

public:
    struct OutgoingMessage {
        MessageId id = 0;
        QByteArray recipient;  // empty: every member
        QByteArray packet;
    };

    explicit ClientWorker(Impl* impl);
    ~ClientWorker() override;

    // Owner thread.
    MessageId PostMessage(const QString& to, const QByteArray& what);
    bool HasOutgoingMessages() const;
    bool HasNoUnansweredMessages() const { return unanswered_ <= 0; }
    QList<QByteArray> Members() const;
    bool HasMember(const QString& name) const;
    // The process the server admitted under `name`, as it tells; 0 when it
    // does not.
    long long MemberProcess(const QString& name) const;
    // The process serving the connection; 0 while there is none.
    long long ServerProcess() const { return serverProcess_; }

    // Client thread.
    void Connect();

signals:
    void BeforeConnected();
    void Connected();
    void NotConnected();
    void Disconnected();
    void MembersChanged(const QStringList& newMembers, const QStringList& oldMembers);
    void GotMessage(const QString& from, const QByteArray& what);
    void GotResult(Korvel::Ziveva::MessageId msgId, Korvel::Ziveva::ErrorCode errorCode,
                   const QString& errorDescription);
    void Error(const QString& errorInfo);
    // The queue has lost messages.
    void QueueChanged();

public slots:
    void SendOutgoingMessages();
    void IncNumOfSentMessagesWithoutResults();
    void DecNumOfSentMessagesWithoutResults();

private:
    enum class State { Idle, Handshaking, Ready, Stalled };

    void Introduce();
    void ReadIncomingMessages();
    void TakeFirstStatus(const Packet& packet);
    void TakePacket(const Packet& packet);
    void UpdateMembers(const QByteArray& statusBody);
    void LoseConnection();
    void Stall(const QString& errorInfo);
    void DropSocket();
    void RetryLater();

    Impl* const impl_;
    QLocalSocket* socket_ = nullptr;
    PacketParser parser_;  // bytes of socket_ not yet taken
    State state_ = State::Idle;
    QTimer* handshakeTimer_;

    QList<OutgoingMessage> queue_;
    mutable std::mutex queueMutex_;  // protects queue_ and lastId_
    MessageId lastId_ = 0;
    std::atomic<long long> unanswered_{0};
    QList<QByteArray> members_;
    QHash<QByteArray, long long> memberProcesses_;
    mutable std::shared_mutex membersLock_;  // protects members_ and memberProcesses_
    std::atomic<long long> serverProcess_{0};
};

}  // namespace Korvel::Ziveva
