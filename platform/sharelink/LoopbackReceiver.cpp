#include "sharelink/LoopbackReceiver.h"

#include <QtCore/QUrl>
#include <QtNetwork/QTcpSocket>

namespace Korvel::Social {

namespace {

void reply(QTcpSocket* socket, const QByteArray& status, const QByteArray& text) {
    const QByteArray body = "<html><body><p>" + text + "</p></body></html>";
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}

}  // namespace

LoopbackReceiver::LoopbackReceiver(const QString& path, const Arrived& arrived)
    : path_(path.isEmpty() ? QStringLiteral("/") : path), arrived_(arrived) {
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            if (!socket->peerAddress().isLoopback()) {
                socket->abort();
                continue;
            }
            QObject::connect(socket, &QTcpSocket::readyRead, &server_, [this, socket] { read(socket); });
        }
    });
}

LoopbackReceiver::~LoopbackReceiver() {
    for (QTcpSocket* socket : server_.findChildren<QTcpSocket*>())
        socket->disconnect(&server_);
}

bool LoopbackReceiver::listen(quint16 port) { return server_.listen(QHostAddress::LocalHost, port); }

quint16 LoopbackReceiver::port() const { return server_.serverPort(); }

void LoopbackReceiver::read(QTcpSocket* socket) {
    // The request line is all that matters; a browser sends it at once.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > 8192)
            socket->abort();
        return;
    }
    const QList<QByteArray> line = socket->readLine().trimmed().split(' ');
    // The answer reaches the browser even when the receiver goes at once.
    socket->disconnect(&server_);
    socket->setParent(nullptr);
    const QUrl target(QString::fromLatin1(line.value(1)));
    const QUrlQuery query(target);
    const bool carriesAnswer = query.hasQueryItem(QStringLiteral("code")) ||
                               query.hasQueryItem(QStringLiteral("state")) ||
                               query.hasQueryItem(QStringLiteral("error"));
    if (done_ || line.value(0) != "GET" || target.path() != path_ || !carriesAnswer) {
        reply(socket, "404 Not Found", "Not found.");
        return;
    }
    done_ = true;
    if (arrived_(query))
        reply(socket, "200 OK", "The sign-in is complete. You may close this window and return to the program.");
    else
        reply(socket, "400 Bad Request", "The sign-in was refused.");
}

}  // namespace Korvel::Social
