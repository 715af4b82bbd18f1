#include <Ziveva/ServerWorker.h>

#include <Ziveva/PeerChecks.h>
#include <Ziveva/SocketName.h>

#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QTimer>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::Ziveva {

namespace {

// A connection that has not introduced itself by then is closed.
constexpr int introductionTimeoutMs = 30000;
// At most this many connections wait for their introduction; a further one
// closes the one that has waited longest.
constexpr std::size_t maxUnintroduced = 16;
constexpr int lockTimeoutMs = 5000;

const QByteArray resultOk("OK");
const QByteArray resultNotWritten("NOT WRITTEN");
const QByteArray resultNoRecipient("NO RECIPIENT");

bool IsConnected(const QLocalSocket* socket) {
    return socket && socket->state() == QLocalSocket::ConnectedState;
}

}  // namespace

using ServerWorker = Context::Impl::ServerWorker;

ServerWorker::ServerWorker(Impl* impl) : impl_(impl) {}

ServerWorker::~ServerWorker() {
    if (!server_)
        return;
    server_->disconnect(this);
    for (const auto& entry : connections_)
        entry.first->disconnect(this);
    delete server_;  // closes every connection and, having listened, removes the socket file
    if (listening_ && QFileInfo::exists(impl_->socketName))
        LOG(ERROR) << "Can't remove an old local socket file: " << impl_->socketName.toStdString();
}

void ServerWorker::Listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection())
            AddClient(socket);
    });
    if (!ListenOrClearStale()) {
        delete server_;
        server_ = nullptr;
        emit Error();
        return;
    }
    listening_ = true;
    impl_->serverStartNs = Impl::SteadyNowNs();
    emit Ready();
}

bool ServerWorker::ListenOrClearStale() {
    // Listening with access options moves the new socket over any file at the
    // name, so the file is checked first. Endpoints taking over at the same
    // moment check and listen one at a time, so none displaces a server that
    // has just started.
    QLockFile lock(impl_->socketName + ".lock");
    lock.tryLock(lockTimeoutMs);
    if (QFileInfo::exists(impl_->socketName) && !RemoveStaleSocket(impl_->socketName)) {
        LOG(INFO) << "Another server answers on " << impl_->socketName.toStdString();
        return false;
    }
    if (server_->listen(impl_->socketName))
        return true;
    LOG(ERROR) << "Can't listen on " << impl_->socketName.toStdString() << ": " << server_->errorString().toStdString();
    return false;
}

void ServerWorker::AddClient(QLocalSocket* socket) {
    PeerCredentials peer;
    if (!IsPeerOfThisUser(socket->socketDescriptor(), peer)) {
        LOG(ERROR) << "Refused a connection of the user " << peer.userId << " (process " << peer.processId << ")";
        socket->abort();
        socket->deleteLater();
        return;
    }
    DropLongestUnintroduced();
    Connection& connection = connections_[socket];
    connection.processId = peer.processId;
    connection.accepted = ++accepted_;
    // Until the client has introduced itself, no more than its introduction
    // is buffered, in the socket or in the parser.
    connection.parser.SetLimits(MaxIntroductionHeaderSize(impl_->contextName), maxIntroductionBodySize);
    connection.maxBodySize = maxIntroductionBodySize;
    socket->setReadBufferSize(MaxIntroductionSize(impl_->contextName));
    connection.packetTimer = new QTimer(socket);
    connection.packetTimer->setSingleShot(true);
    connection.packetTimer->setInterval(Context::PeerKind().packetLimitMs);
    connect(connection.packetTimer, &QTimer::timeout, this, [this, socket] {
        const auto found = connections_.find(socket);
        if (found == connections_.end())
            return;
        LOG(ERROR) << "Closing the connection of the client \"" << ForLog(found->second.name)
                   << "\": its packet was not whole within " << found->second.packetTimer->interval() << " ms";
        Drop(socket);
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadClient(socket); });
    connect(socket, &QLocalSocket::disconnected, this, &ServerWorker::RemoveDisconnectedClients);
    QTimer::singleShot(introductionTimeoutMs, socket, [this, socket] {
        if (connections_.count(socket) && NameOf(socket).isEmpty()) {
            LOG(ERROR) << "A client sent no introduction within " << introductionTimeoutMs << " ms";
            Drop(socket);
        }
    });
    ReadClient(socket);
}

void ServerWorker::ReadClient(QLocalSocket* socket) {
    auto found = connections_.find(socket);
    if (found == connections_.end())
        return;
    found->second.parser.Append(socket->readAll());
    Packet packet;
    for (;;) {
        Connection& connection = connections_[socket];
        const PacketParser::Status status = connection.parser.Next(packet);
        if (status == PacketParser::Status::Oversized) {
            LOG(ERROR) << "Closing the connection of the client \"" << ForLog(connection.name) << "\"";
            return Drop(socket);
        }
        WatchPackets(connection, packet.IsValid() && packet.command == commandMessage);
        if (status == PacketParser::Status::NeedMore)
            return;
        if (!packet.IsValid()) {
            LOG(ERROR) << "Can't read a packet";
            if (connection.name.isEmpty())
                return Drop(socket);
            continue;
        }
        if (connection.name.isEmpty()) {
            if (!Introduce(socket, connection, packet))
                return Drop(socket);
            continue;
        }
        if (packet.command != commandMessage) {
            LOG(ERROR) << "Unexpected command \"" << ForLog(packet.command) << "\" from the client "
                       << ForLog(connection.name);
            continue;
        }
        const BodyMessage message = ParseBodyMessage(packet.body);
        SendMessage(connection.name, message.name, message.payload, message.id);
        if (!connections_.count(socket))
            return;
    }
}

bool ServerWorker::Introduce(QLocalSocket* socket, Connection& connection, const Packet& packet) {
    if (packet.command != commandMessage) {
        LOG(ERROR) << "Got the command " << ForLog(packet.command) << " (expected: " << commandMessage.constData() << ")";
        return false;
    }
    const BodyMessage message = ParseBodyMessage(packet.body);
    if (message.id != 0 || !message.name.isEmpty())
        LOG(WARNING) << "Something strange with the initial message (MESSAGE ID: " << message.id
                     << "; RECIPIENT NAME: \"" << ForLog(message.name) << "\"; MESSAGE: \"" << ForLog(message.payload)
                     << "\")";
    const QByteArray& name = message.payload;
    const QString fault = ClientNameFault(name);
    if (!fault.isEmpty()) {
        LOG(ERROR) << "Refused the client name \"" << ForLog(name) << "\": " << fault.toStdString();
        return false;
    }
    RemoveDisconnectedClients();
    if (!connections_.count(socket))
        return false;
    if (ConnectedSocket(name)) {
        LOG(ERROR) << "The client with the name \"" << ForLog(name) << "\" has alredy connected";
        return false;
    }
    if (!impl_->Admit(QString::fromUtf8(name), connection.processId)) {
        LOG(ERROR) << "The client name \"" << ForLog(name) << "\" was not admitted";
        return false;
    }
    const Context::PeerKind kind = impl_->KindOf(QString::fromUtf8(name));
    if (KindIsFull(kind)) {
        LOG(ERROR) << "The client name \"" << ForLog(name) << "\" was not admitted: " << kind.maxMembers
                   << " members of its kind \"" << kind.name.toStdString() << "\" are connected";
        return false;
    }
    LOG(INFO) << "The client " << ForLog(name) << " has been added into the server client list ("
              << impl_->socketName.toStdString() << ")";
    connection.name = name;
    connection.kind = kind.name;
    connection.maxBodySize = kind.maxBodySize > 0 ? std::min(kind.maxBodySize, maxBodySize) : maxBodySize;
    connection.parser.SetLimits(maxHeaderSize, connection.maxBodySize);
    socket->setReadBufferSize(0);
    if (kind.packetLimitMs > 0)
        connection.packetTimer->setInterval(kind.packetLimitMs);
    if (kind.silenceLimitMs > 0) {
        connection.silenceTimer = new QTimer(socket);
        connection.silenceTimer->setSingleShot(true);
        connection.silenceTimer->setInterval(kind.silenceLimitMs);
        connect(connection.silenceTimer, &QTimer::timeout, this, [this, socket, limit = kind.silenceLimitMs] {
            if (!connections_.count(socket))
                return;
            LOG(ERROR) << "Closing the connection of the client \"" << ForLog(NameOf(socket))
                       << "\": it sent no message within " << limit << " ms";
            Drop(socket);
        });
        connection.silenceTimer->start();
    }
    clients_[name] = socket;
    SendStatus();
    return true;
}

bool ServerWorker::KindIsFull(const Context::PeerKind& kind) const {
    int members = 0;
    for (const auto& entry : connections_)
        if (!entry.second.name.isEmpty() && entry.second.kind == kind.name)
            ++members;
    return members >= kind.maxMembers;
}

void ServerWorker::WatchPackets(Connection& connection, bool sent) {
    if (sent && connection.silenceTimer)
        connection.silenceTimer->start();
    const bool underWay = !connection.parser.SearchingSignature() && connection.parser.Buffered() > 0;
    if (!underWay)
        connection.packetTimer->stop();
    else if (!connection.packetTimer->isActive())
        connection.packetTimer->start();
}

void ServerWorker::DropLongestUnintroduced() {
    std::size_t waiting = 0;
    QLocalSocket* longest = nullptr;
    unsigned long long earliest = 0;
    for (const auto& [socket, connection] : connections_) {
        if (!connection.name.isEmpty())
            continue;
        ++waiting;
        if (!longest || connection.accepted < earliest) {
            longest = socket;
            earliest = connection.accepted;
        }
    }
    if (waiting < maxUnintroduced)
        return;
    LOG(ERROR) << "Closing a connection that sent no introduction: " << waiting << " connections wait for theirs";
    Drop(longest);
}

void ServerWorker::Drop(QLocalSocket* socket) {
    connections_.erase(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    RemoveDisconnectedClients();
}

QLocalSocket* ServerWorker::ConnectedSocket(const QByteArray& name) const {
    const auto found = clients_.find(name);
    return found != clients_.end() && IsConnected(found->second) ? found->second.data() : nullptr;
}

QByteArray ServerWorker::NameOf(QLocalSocket* socket) const {
    const auto found = connections_.find(socket);
    return found != connections_.end() ? found->second.name : QByteArray();
}

void ServerWorker::RemoveDisconnectedClients() {
    if (impl_->stopping || !server_)
        return;
    for (auto it = connections_.begin(); it != connections_.end();) {
        if (!IsConnected(it->first)) {
            it->first->disconnect(this);
            it->first->deleteLater();
            it = connections_.erase(it);
        } else {
            ++it;
        }
    }
    bool removed = false;
    for (auto it = clients_.begin(); it != clients_.end();) {
        if (!connections_.count(it->second.data())) {
            it = clients_.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed)
        SendStatus();
}

void ServerWorker::SendStatus() {
    const long long elapsedMs = (Impl::SteadyNowNs() - impl_->serverStartNs) / 1000000;
    const int delayMs = impl_->statusDelayMs;
    if (elapsedMs < delayMs) {
        QTimer::singleShot(int(delayMs + 1 - elapsedMs), this, &ServerWorker::SendStatus);
        return;
    }
    impl_->statusDelayMs = 0;
    BodyStatus members;
    QList<long long> processes;
    for (const auto& entry : clients_) {
        members.append(entry.first);
        const auto connection = connections_.find(entry.second.data());
        processes.append(connection != connections_.end() ? connection->second.processId : 0);
    }
    const QByteArray packet =
        CreatePacket(impl_->contextName, commandStatus, CreateBodyStatus(members, processes));
    for (const auto& entry : clients_)
        if (IsConnected(entry.second))
            Write(entry.second, packet);
}

void ServerWorker::SendMessage(const QByteArray& from, const QByteArray& to, const QByteArray& what, long long id) {
    if (to.isEmpty()) {
        if (clients_.empty())
            return SendResult(ConnectedSocket(from), id, resultNoRecipient);
        QList<QByteArray> names;
        for (const auto& entry : clients_)
            names.append(entry.first);
        for (const QByteArray& name : names)
            SendMessage(from, name, what, id);
        return;
    }
    const auto found = clients_.find(to);
    if (found == clients_.end() || !found->second)
        return SendResult(ConnectedSocket(from), id, resultNoRecipient);
    QLocalSocket* recipient = found->second;
    if (!IsConnected(recipient)) {
        clients_.erase(found);
        connections_.erase(recipient);
        recipient->disconnect(this);
        recipient->deleteLater();
        LOG(WARNING) << "Client " << ForLog(to) << " is not connected";
        return;
    }
    VLOG(30) << "Forwarding message " << id << " of " << ForLog(from) << " to " << ForLog(to) << " (" << what.size()
             << " bytes)";
    const bool written = Write(recipient, CreatePacket(impl_->contextName, commandMessage, CreateBodyMessage(0, from, what)));
    if (QLocalSocket* sender = ConnectedSocket(from))
        SendResult(sender, id, written ? resultOk : resultNotWritten);
}

void ServerWorker::SendResult(QLocalSocket* socket, long long id, const QByteArray& errorText) {
    if (impl_->stopping || !IsConnected(socket))
        return;
    Write(socket, CreatePacket(impl_->contextName, commandResult, CreateBodyResult(id, errorText, {})));
}

bool ServerWorker::Write(QLocalSocket* socket, const QByteArray& packet) {
    const auto connection = connections_.find(socket);
    const qint64 maxPending = 2LL * (connection != connections_.end() ? connection->second.maxBodySize : maxBodySize);
    if (socket->bytesToWrite() + packet.size() > maxPending + maxHeaderSize) {
        LOG(ERROR) << "Closing the connection of the client \"" << ForLog(NameOf(socket))
                   << "\": it leaves too much unread";
        QTimer::singleShot(0, socket, [socket] { socket->abort(); });
        return false;
    }
    return socket->write(packet) == packet.size();
}

}  // namespace Korvel::Ziveva
