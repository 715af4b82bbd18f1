#include "appaids/SingleInstance.h"

#include <Ziveva/PeerChecks.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QStandardPaths>
#include <QtGui/QFileOpenEvent>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <glog/logging.h>

namespace Korvel::App {

namespace {

// A hand-over larger than this is not a list of paths.
constexpr quint32 maxHandOverSize = 64 * 1024;
constexpr char tookOverReply = 'T';
constexpr int socketTimeout = 5000;

QString fileNameOf(const QString& key) {
    QString name = key;
    for (QChar& character : name)
        if (!character.isLetterOrNumber() && character != QLatin1Char('-') && character != QLatin1Char('_'))
            character = QLatin1Char('_');
    return name.isEmpty() ? QStringLiteral("instance") : name;
}

QByteArray encode(const QStringList& arguments) {
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << arguments;
    QByteArray packet;
    QDataStream header(&packet, QIODevice::WriteOnly);
    header << quint32(body.size());
    return packet + body;
}

// One connection of a later start: its peer is checked, then its bytes are
// gathered until the announced size arrives.
class HandOver : public QObject {
public:
    HandOver(QLocalSocket* socket, const SingleInstance::PathFilter& accept)
        : QObject(socket), socket_(socket), accept_(accept) {
        connect(socket_, &QLocalSocket::readyRead, this, [this] { read(); });
        connect(socket_, &QLocalSocket::disconnected, socket_, &QObject::deleteLater);
    }

private:
    void read() {
        buffer_ += socket_->readAll();
        if (buffer_.size() < 4)
            return;
        QDataStream header(buffer_);
        quint32 size = 0;
        header >> size;
        if (size > maxHandOverSize) {
            LOG(WARNING) << "Refused a hand-over of " << size << " bytes";
            socket_->abort();
            return;
        }
        if (quint32(buffer_.size()) < 4 + size)
            return;
        QDataStream in(buffer_.mid(4, int(size)));
        in.setVersion(QDataStream::Qt_5_15);
        QStringList arguments;
        in >> arguments;
        if (in.status() != QDataStream::Ok || !in.atEnd()) {
            LOG(WARNING) << "Refused a malformed hand-over";
            socket_->abort();
            return;
        }
        take(arguments);
        socket_->write(&tookOverReply, 1);
        socket_->flush();
        socket_->disconnectFromServer();
    }

    void take(const QStringList& arguments) const {
        for (const QString& argument : arguments) {
            if (!QFileInfo(argument).isAbsolute() || !accept_ || !accept_(argument)) {
                LOG(INFO) << "Dropped a handed-over argument: " << Ziveva::ForLog(argument.toUtf8());
                continue;
            }
            LOG(INFO) << "Took a handed-over file: " << Ziveva::ForLog(argument.toUtf8());
            QCoreApplication::postEvent(QCoreApplication::instance(), new QFileOpenEvent(QDir::cleanPath(argument)));
        }
    }

    QLocalSocket* socket_;
    const SingleInstance::PathFilter& accept_;
    QByteArray buffer_;
};

}  // namespace

struct SingleInstance::Impl {
    explicit Impl(const QString& key)
        : key(key), lock(RuntimeFolder() + QLatin1Char('/') + fileNameOf(key) + QStringLiteral(".lock")) {
        lock.setStaleLockTime(0);
    }

    void listen(SingleInstance* owner) {
        const QString path = SocketPath(key);
        // The lock is ours, so a socket file left here is an ended instance's.
        QLocalServer::removeServer(path);
        server.setSocketOptions(QLocalServer::UserAccessOption);
        if (!server.listen(path)) {
            LOG(ERROR) << "Cannot listen for later starts at " << path.toStdString() << ": "
                       << server.errorString().toStdString();
            return;
        }
        QObject::connect(&server, &QLocalServer::newConnection, owner, [this] { acceptPending(); });
    }

    void acceptPending() {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            Ziveva::PeerCredentials peer;
            if (!Ziveva::IsPeerOfThisUser(socket->socketDescriptor(), peer)) {
                LOG(WARNING) << "Refused a hand-over from process " << peer.processId << " of user " << peer.userId;
                socket->abort();
                socket->deleteLater();
                continue;
            }
            new HandOver(socket, accept);
        }
    }

    bool take(SingleInstance* owner, int timeout) {
        if (held)
            return true;
        held = lock.tryLock(timeout);
        if (held)
            listen(owner);
        return held;
    }

    QString key;
    QLockFile lock;
    QLocalServer server;
    PathFilter accept;
    bool held = false;
};

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), impl_(std::make_unique<Impl>(key)) {
    QDir().mkpath(RuntimeFolder());
    impl_->take(this, 0);
}

SingleInstance::~SingleInstance() {
    impl_->server.close();
}

void SingleInstance::setPathFilter(PathFilter accept) {
    impl_->accept = std::move(accept);
}

bool SingleInstance::IsAnotherRunning() const {
    return !impl_->held;
}

bool SingleInstance::WaitForOtherInstance(int timeout) {
    return impl_->take(this, timeout);
}

QString SingleInstance::RuntimeFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

QString SingleInstance::SocketPath(const QString& key) {
    return RuntimeFolder() + QLatin1Char('/') + fileNameOf(key) + QStringLiteral(".socket");
}

OtherInstancesHandler::OtherInstancesHandler(SingleInstance& guard, const QString& key, QObject* parent)
    : QObject(parent), guard_(guard), key_(key) {}

bool OtherInstancesHandler::waitForOtherInstance(int timeout) {
    return guard_.WaitForOtherInstance(timeout);
}

void OtherInstancesHandler::processInstances() {
    processInstances(QCoreApplication::arguments().mid(1));
}

void OtherInstancesHandler::processInstances(const QStringList& arguments) {
    tookOver_ = false;
    // The running instance has another working folder: paths go absolute.
    QStringList absolute;
    for (const QString& argument : arguments)
        absolute << (argument.startsWith(QLatin1Char('-')) ? argument : QFileInfo(argument).absoluteFilePath());
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::SocketPath(key_));
    if (!socket.waitForConnected(socketTimeout)) {
        LOG(WARNING) << "The running instance does not answer: " << socket.errorString().toStdString();
        return;
    }
    Ziveva::PeerCredentials peer;
    if (!Ziveva::IsPeerOfThisUser(socket.socketDescriptor(), peer)) {
        LOG(WARNING) << "The instance socket belongs to user " << peer.userId << "; nothing handed over";
        socket.abort();
        return;
    }
    socket.write(encode(absolute));
    if (!socket.waitForBytesWritten(socketTimeout)) {
        LOG(WARNING) << "Cannot hand this start over: " << socket.errorString().toStdString();
        return;
    }
    char reply = 0;
    while (socket.bytesAvailable() < 1 && socket.waitForReadyRead(socketTimeout)) {
    }
    tookOver_ = socket.read(&reply, 1) == 1 && reply == tookOverReply;
    LOG(INFO) << (tookOver_ ? "The running instance took this start over"
                            : "The running instance did not take this start over");
}

bool OtherInstancesHandler::tookOver() const {
    return tookOver_;
}

}  // namespace Korvel::App
