#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpServer>

#include <vector>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 whose answers a test sets per path.
class TestHttpServer : public QObject {
    Q_OBJECT

public:
    struct Answer {
        int status = 200;
        QByteArray body;
        // When >= 0, the body is cut after this many bytes and the
        // connection closed, under the full Content-Length.
        int truncateAt = -1;
        // When >= 0, the headers and this many body bytes are sent and the
        // rest waits for release().
        int holdAt = -1;
        // Sent as Location with status 302 when not empty.
        QString redirectTo;
        // When false, no Content-Length is sent and the body ends with the
        // connection.
        bool declareLength = true;
    };

    TestHttpServer();
    ~TestHttpServer() override;

    QUrl url(const QString& path) const;
    void answer(const QString& path, const Answer& answer);
    // Sends the rest of every held answer of the path.
    void release(const QString& path);

    // Paths in the order the requests came, and their bodies.
    const QStringList& requests() const { return requests_; }
    const QList<QByteArray>& bodies() const { return bodies_; }
    // Held answers whose connection the client closed.
    int closedWhileHeld() const { return closedWhileHeld_; }
    int held(const QString& path) const;

signals:
    void requested(const QString& path);

private:
    struct Held {
        QTcpSocket* socket;
        QString path;
    };
    void read(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const QString& path);

    QTcpServer server_;
    QMap<QString, Answer> answers_;
    QMap<QTcpSocket*, QByteArray> pending_;
    std::vector<Held> held_;
    QStringList requests_;
    QList<QByteArray> bodies_;
    int closedWhileHeld_ = 0;
};
