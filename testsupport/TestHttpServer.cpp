#include "TestHttpServer.h"

#include <QtNetwork/QTcpSocket>

TestHttpServer::TestHttpServer() {
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                for (auto it = held_.begin(); it != held_.end(); ++it)
                    if (it->socket == socket) {
                        ++closedWhileHeld_;
                        held_.erase(it);
                        break;
                    }
                pending_.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

TestHttpServer::~TestHttpServer() {
    // A socket's destructor announces its disconnection; the handler must
    // not see the members already gone.
    for (QTcpSocket* socket : server_.findChildren<QTcpSocket*>()) {
        socket->disconnect(this);
        delete socket;
    }
}

QUrl TestHttpServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

void TestHttpServer::answer(const QString& path, const Answer& answer) { answers_[path] = answer; }

int TestHttpServer::held(const QString& path) const {
    int count = 0;
    for (const Held& h : held_)
        count += h.path == path;
    return count;
}

void TestHttpServer::release(const QString& path) {
    const Answer answer = answers_.value(path);
    std::vector<QTcpSocket*> released;
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->path == path) {
            released.push_back(it->socket);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    // Disconnecting may run the disconnection handler at once.
    for (QTcpSocket* socket : released) {
        socket->write(answer.body.mid(answer.holdAt));
        socket->disconnectFromHost();
    }
}

void TestHttpServer::read(QTcpSocket* socket) {
    QByteArray& data = pending_[socket];
    data += socket->readAll();
    const int headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    int length = 0;
    for (const QByteArray& line : data.left(headEnd).split('\n'))
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toInt();
    if (data.size() < headEnd + 4 + length)
        return;
    const QList<QByteArray> requestLine = data.left(data.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
    requests_ << path;
    bodies_ << data.mid(headEnd + 4, length);
    pending_.remove(socket);
    respond(socket, path);
    emit requested(path);
}

void TestHttpServer::respond(QTcpSocket* socket, const QString& path) {
    if (!answers_.contains(path)) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    const Answer answer = answers_.value(path);
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.redirectTo.isEmpty() ? answer.status : 302) + " X\r\n";
    if (!answer.redirectTo.isEmpty())
        head += "Location: " + answer.redirectTo.toUtf8() + "\r\n";
    if (answer.declareLength)
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (answer.holdAt >= 0) {
        socket->write(answer.body.left(answer.holdAt));
        held_.push_back({socket, path});
        return;
    }
    socket->write(answer.truncateAt >= 0 ? answer.body.left(answer.truncateAt) : answer.body);
    socket->disconnectFromHost();
}
