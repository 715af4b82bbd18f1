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

void TestHttpServer::handle(const QString& path, const Handler& handler) { handlers_[path] = handler; }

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
    Request request;
    for (const QByteArray& line : data.left(headEnd).split('\n').mid(1)) {
        const int colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const int length = request.headers.value("content-length").toInt();
    if (data.size() < headEnd + 4 + length)
        return;
    const QList<QByteArray> requestLine = data.left(data.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
    request.method = requestLine.value(0);
    request.path = path;
    request.body = data.mid(headEnd + 4, length);
    requests_ << path;
    bodies_ << request.body;
    received_ << request;
    pending_.remove(socket);
    const QString bare = path.section(QLatin1Char('?'), 0, 0);
    if (handlers_.contains(bare))
        send(socket, path, handlers_.value(bare)(request));
    else
        respond(socket, path);
    emit requested(path);
}

void TestHttpServer::respond(QTcpSocket* socket, const QString& path) {
    if (!answers_.contains(path)) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    send(socket, path, answers_.value(path));
}

void TestHttpServer::send(QTcpSocket* socket, const QString& path, const Answer& answer) {
    if (answer.hangUp) {
        socket->abort();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.redirectTo.isEmpty() ? answer.status : 302) + " X\r\n";
    if (!answer.redirectTo.isEmpty())
        head += "Location: " + answer.redirectTo.toUtf8() + "\r\n";
    for (const auto& [name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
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
