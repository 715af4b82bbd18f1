#pragma once

#include <Ziveva/ContextImpl.h>
#include <Ziveva/PacketParser.h>

#include <QtCore/QPointer>

#include <map>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace Korvel::Ziveva {

// The serving endpoint's side of the bus, on the server thread: admits
// clients, announces the members and forwards messages with their results.
// Each connection is read from its own buffer as its bytes arrive.
class Context::Impl::ServerWorker : public QObject {
    Q_OBJECT

public:
    explicit ServerWorker(Impl* impl);
    ~ServerWorker() override;

    void Listen();
    void AddClient(QLocalSocket* socket);
    void SendMessage(const QByteArray& from, const QByteArray& to, const QByteArray& what, long long id);
    void SendResult(QLocalSocket* socket, long long id, const QByteArray& errorText);
    void RemoveDisconnectedClients();

signals:
    void Ready();
    void Error();

public slots:
    void SendStatus();

private:
    struct Connection {
        PacketParser parser;  // bytes not yet taken
        QByteArray name;      // empty until introduced
        long long processId = 0;
        unsigned long long accepted = 0;  // the order of acceptance
        QString kind;                     // of an introduced member
        int maxBodySize = 0;              // what it may send; twice that may wait for it
        // Children of the socket: the time a packet under way has left, and
        // the time a member of a kind with a silence limit has left to send.
        QTimer* packetTimer = nullptr;
        QTimer* silenceTimer = nullptr;
    };

    bool ListenOrClearStale();
    void ReadClient(QLocalSocket* socket);
    bool Introduce(QLocalSocket* socket, Connection& connection, const Packet& packet);
    // Whether one more member of `kind` would pass its count.
    bool KindIsFull(const Context::PeerKind& kind) const;
    // Times the connection's packet under way, and restarts its silence
    // limit when it has `sent` a message.
    void WatchPackets(Connection& connection, bool sent);
    void Drop(QLocalSocket* socket);
    // Makes room for one more connection that has not introduced itself.
    void DropLongestUnintroduced();
    bool Write(QLocalSocket* socket, const QByteArray& packet);
    QLocalSocket* ConnectedSocket(const QByteArray& name) const;
    QByteArray NameOf(QLocalSocket* socket) const;

    Impl* const impl_;
    QLocalServer* server_ = nullptr;
    bool listening_ = false;
    std::map<QByteArray, QPointer<QLocalSocket>> clients_;
    std::map<QLocalSocket*, Connection> connections_;  // every accepted connection
    unsigned long long accepted_ = 0;                  // connections accepted so far
};

}  // namespace Korvel::Ziveva
