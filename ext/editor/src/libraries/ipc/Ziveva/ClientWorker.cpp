#include <Ziveva/ClientWorker.h>

#include <Ziveva/PeerChecks.h>

#include <QtCore/QTimer>
#include <QtNetwork/QLocalSocket>

#include <glog/logging.h>

namespace Korvel::Ziveva {

namespace {

constexpr int connectTimeoutMs = 3000;
constexpr int firstStatusTimeoutMs = 30000;
// How long a client refused during its introduction waits before it asks again.
constexpr int retryAfterRefusalMs = 3000;

QStringList Missing(const QList<QByteArray>& names, const QList<QByteArray>& from) {
    QStringList missing;
    for (const QByteArray& name : names)
        if (!from.contains(name))
            missing.append(QString::fromUtf8(name));
    return missing;
}

}  // namespace

using ClientWorker = Context::Impl::ClientWorker;

ClientWorker::ClientWorker(Impl* impl) : impl_(impl), handshakeTimer_(new QTimer(this)) {
    handshakeTimer_->setSingleShot(true);
    handshakeTimer_->setInterval(firstStatusTimeoutMs);
    connect(handshakeTimer_, &QTimer::timeout, this,
            [this] { Stall(QStringLiteral("Can't read the first status message from the server")); });
}

ClientWorker::~ClientWorker() {
    DropSocket();
}

MessageId ClientWorker::PostMessage(const QString& to, const QByteArray& what) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    const MessageId id = lastId_ + 1;
    const QByteArray recipient = to.toUtf8();
    queue_.append({id, recipient, CreatePacket(impl_->contextName, commandMessage, CreateBodyMessage(id, recipient, what))});
    lastId_ = id;
    return id;
}

bool ClientWorker::HasOutgoingMessages() const {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return !queue_.isEmpty();
}

QList<QByteArray> ClientWorker::Members() const {
    std::shared_lock<std::shared_mutex> lock(membersLock_);
    return members_;
}

bool ClientWorker::HasMember(const QString& name) const {
    std::shared_lock<std::shared_mutex> lock(membersLock_);
    return members_.contains(name.toUtf8());
}

long long ClientWorker::MemberProcess(const QString& name) const {
    std::shared_lock<std::shared_mutex> lock(membersLock_);
    return memberProcesses_.value(name.toUtf8());
}

void ClientWorker::Connect() {
    DropSocket();
    socket_ = new QLocalSocket(this);
    socket_->connectToServer(impl_->socketName, QIODevice::ReadWrite);
    if (!socket_->waitForConnected(connectTimeoutMs)) {
        DropSocket();
        emit NotConnected();
        return;
    }
    PeerCredentials server;
    if (!IsPeerOfThisUser(socket_->socketDescriptor(), server)) {
        emit Error(QStringLiteral("The server of %1 runs as the user %2").arg(impl_->socketName).arg(server.userId));
        RetryLater();
        return;
    }
    serverProcess_ = server.processId;
    connect(socket_, &QLocalSocket::disconnected, this, &ClientWorker::LoseConnection);
    connect(socket_, &QLocalSocket::readyRead, this, &ClientWorker::ReadIncomingMessages);
    emit BeforeConnected();
    Introduce();
}

void ClientWorker::Introduce() {
    state_ = State::Handshaking;
    parser_ = PacketParser();
    socket_->write(CreatePacket(impl_->contextName, commandMessage, CreateBodyMessage(0, {}, impl_->clientName)));
    handshakeTimer_->start();
    ReadIncomingMessages();
}

void ClientWorker::ReadIncomingMessages() {
    if (!socket_ || state_ == State::Stalled || state_ == State::Idle)
        return;
    parser_.Append(socket_->readAll());
    Packet packet;
    for (;;) {
        const PacketParser::Status status = parser_.Next(packet);
        if (status == PacketParser::Status::NeedMore)
            return;
        if (status == PacketParser::Status::Oversized) {
            Stall(QStringLiteral("Can't read a packet"));
            socket_->abort();
            return;
        }
        if (state_ == State::Handshaking)
            TakeFirstStatus(packet);
        else
            TakePacket(packet);
        if (!socket_ || state_ != State::Ready)
            return;
    }
}

void ClientWorker::TakeFirstStatus(const Packet& packet) {
    if (!packet.IsValid())
        return Stall(QStringLiteral("Can't read a packet"));
    if (packet.command != commandStatus)
        return Stall(QStringLiteral("Expected %1 got %2").arg(QString(commandStatus), QString::fromStdString(ForLog(packet.command))));
    if (ParseBodyStatus(packet.body).isEmpty())
        return Stall(QStringLiteral("Can't parse a body of the command %1").arg(QString(packet.command)));
    handshakeTimer_->stop();
    UpdateMembers(packet.body);
    state_ = State::Ready;
    impl_->lastConnectionNs = Impl::SteadyNowNs();
    SendOutgoingMessages();
    emit Connected();
}

void ClientWorker::TakePacket(const Packet& packet) {
    if (!packet.IsValid()) {
        emit Error(QStringLiteral("Can't read a packet"));
    } else if (packet.command == commandMessage) {
        const BodyMessage message = ParseBodyMessage(packet.body);
        emit GotMessage(DecodeName(message.name), message.payload);
    } else if (packet.command == commandStatus) {
        if (ParseBodyStatus(packet.body).isEmpty())
            emit Error(QStringLiteral("Can't parse a body of the command %1").arg(QString(packet.command)));
        else
            UpdateMembers(packet.body);
    } else if (packet.command == commandResult) {
        const BodyResult result = ParseBodyResult(packet.body);
        emit GotResult(result.id, ConvertErrorCode(result.errorText), QString::fromUtf8(result.description));
    } else {
        emit Error(QStringLiteral("Unexpected command \"%1\"").arg(QString::fromStdString(ForLog(packet.command))));
    }
}

void ClientWorker::UpdateMembers(const QByteArray& statusBody) {
    const BodyStatus members = ParseBodyStatus(statusBody);
    const QList<long long> processes = ParseBodyStatusProcesses(statusBody);
    QHash<QByteArray, long long> memberProcesses;
    for (int i = 0; i < processes.size(); ++i)
        if (processes[i] > 0)
            memberProcesses.insert(members[i], processes[i]);
    QStringList quit, joined;
    {
        std::shared_lock<std::shared_mutex> lock(membersLock_);
        quit = Missing(members_, members);
        joined = Missing(members, members_);
    }
    {
        std::unique_lock<std::shared_mutex> lock(membersLock_);
        members_ = members;
        memberProcesses_ = memberProcesses;
    }
    emit MembersChanged(joined, quit);
}

void ClientWorker::SendOutgoingMessages() {
    if (!socket_ || state_ != State::Ready || socket_->state() != QLocalSocket::ConnectedState)
        return;
    const long long elapsedMs = (Impl::SteadyNowNs() - impl_->lastConnectionNs) / 1000000;
    const int delayMs = impl_->sendDelayMs;
    if (elapsedMs < delayMs) {
        QTimer::singleShot(int(delayMs + 1 - elapsedMs), this, &ClientWorker::SendOutgoingMessages);
        return;
    }
    impl_->sendDelayMs = 0;
    bool sent = false;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        const bool waitForRecipient = impl_->flags & WaitForRecipient;
        for (auto it = queue_.begin(); it != queue_.end();) {
            if (!it->recipient.isEmpty() && waitForRecipient && !HasMember(QString::fromUtf8(it->recipient))) {
                ++it;
                continue;
            }
            VLOG(30) << "[" << impl_->clientName.constData() << "] sending message " << it->id << " to \""
                     << ForLog(it->recipient) << "\"";
            IncNumOfSentMessagesWithoutResults();
            if (socket_->write(it->packet) < it->packet.size())
                emit GotResult(it->id, NotSent, QString());
            it = queue_.erase(it);
            sent = true;
        }
    }
    if (sent)
        emit QueueChanged();
}

void ClientWorker::IncNumOfSentMessagesWithoutResults() {
    ++unanswered_;
}

void ClientWorker::DecNumOfSentMessagesWithoutResults() {
    --unanswered_;
}

void ClientWorker::LoseConnection() {
    const State state = state_;
    DropSocket();
    if (state == State::Handshaking) {
        emit Error(QStringLiteral("Can't read the first status message from the server"));
        RetryLater();
    } else {
        emit Disconnected();
    }
}

void ClientWorker::Stall(const QString& errorInfo) {
    handshakeTimer_->stop();
    state_ = State::Stalled;
    emit Error(errorInfo);
}

void ClientWorker::DropSocket() {
    handshakeTimer_->stop();
    state_ = State::Idle;
    // What the server told of its members holds only while connected to it.
    serverProcess_ = 0;
    {
        std::unique_lock<std::shared_mutex> lock(membersLock_);
        memberProcesses_.clear();
    }
    if (!socket_)
        return;
    socket_->disconnect(this);
    socket_->abort();
    socket_->deleteLater();
    socket_ = nullptr;
}

void ClientWorker::RetryLater() {
    DropSocket();
    QTimer::singleShot(retryAfterRefusalMs, this, &ClientWorker::Connect);
}

}  // namespace Korvel::Ziveva
