#pragma once

#include <Ziveva/ErrorCode.h>

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

namespace Korvel::Ziveva {

class Listener;

// One process's endpoint on the bus of a context name, under a client name.
// The first endpoint that finds nobody serving the context serves it on a
// thread of its own; another takes over when it ends. Events reach the
// signals and listeners on the thread that created the context.
class Context : public QObject {
    Q_OBJECT

public:
    enum Flags {
        NoServer = 1,          // never serve; only connect
        WaitForRecipient = 2,  // hold a message until its recipient is a member
    };

    // Decides whether a peer may join under a name, on the serving
    // endpoint's server thread; the peer runs as this process's user.
    using Admission = std::function<bool(const QString& clientName, long long processId)>;

    // What the members of one kind may hold of the serving endpoint, and
    // for how long.
    struct PeerKind {
        // Members of one kind share its count.
        QString name;
        int maxMembers = 64;
        // The largest body a member may send, within the bus's own limit (0
        // for that limit); twice that may wait for it to read.
        int maxBodySize = 0;
        // A member that sends no message for this long is closed; 0 for never.
        int silenceLimitMs = 0;
        // A packet that a member has begun must be whole by then, as a
        // reader of the bus waits for each piece.
        int packetLimitMs = 30000;
    };
    using PeerKinds = std::function<PeerKind(const QString& clientName)>;

    Context(const QString& contextName, const QString& clientName, const std::shared_ptr<Listener>& listener,
            int flags = 0);
    ~Context() override;

    // Adds a listener; null is ignored. It drops out when its owner releases it.
    void Listen(const std::shared_ptr<Listener>& listener);

    // Queues `what` for every member, or for the member `to`; the id of the
    // message, or 0 when this context has no client (its names are in use).
    MessageId Say(const QByteArray& what);
    MessageId Say(const QString& to, const QByteArray& what);

    // Run this thread's events until nothing is queued (and, for the first,
    // every sent message has its result) or `timeoutMs` has passed; whether
    // that holds.
    bool WaitForAllMessagesSent(long long timeoutMs);
    bool WaitForAllMessagesSentIgnoringResults(long long timeoutMs);

    bool HasMember(const QString& name) const;
    // The process that the serving endpoint admitted under `name`, as it
    // tells with the member list; 0 when it does not tell.
    long long MemberProcess(const QString& name) const;
    // The process serving the bus this endpoint is connected to; 0 while it
    // is not connected.
    long long ServerProcess() const;
    // The members, sorted.
    QStringList Members() const;
    // Runs this thread's events until `name` is a member or `timeoutMs` has
    // passed; whether it is.
    bool WaitMember(const QString& name, long long timeoutMs) const;
    // Runs this thread's events until `condition` holds or `timeoutMs` has
    // passed, looking again after every message, result and member change;
    // whether it holds.
    bool WaitFor(const std::function<bool()>& condition, long long timeoutMs) const;

    // The hook the serving endpoint asks before it admits a client name;
    // without one every valid name that is not connected is admitted.
    void SetAdmission(Admission admission);
    // The kind of a member by its client name, asked as it is admitted;
    // without it every member is of one kind with the defaults.
    void SetPeerKinds(PeerKinds kinds);

    // The path of the local socket.
    QString SocketName() const;

    class Impl;

signals:
    void GotMessage(const QString& from, const QByteArray& what);
    void GotResult(Korvel::Ziveva::MessageId msgId, Korvel::Ziveva::ErrorCode errorCode,
                   const QString& errorDescription);
    void MemberJoined(const QString& name);
    void MemberQuit(const QString& name);

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::Ziveva

Q_DECLARE_METATYPE(Korvel::Ziveva::ErrorCode)
