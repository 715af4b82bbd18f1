#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpServer>

#include <functional>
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
        QString redirectTo{};
        // When false, no Content-Length is sent and the body ends with the
        // connection.
        bool declareLength = true;
        // Further header lines ("Range", "bytes=0-99").
        QList<QPair<QByteArray, QByteArray>> headers{};
        // When true, the connection is closed without any answer.
        bool hangUp = false;
    };

    // One request as it arrived; header names in lower case.
    struct Request {
        QByteArray method;
        // With its query.
        QString path;
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;
    };
    // Answers the requests of a path (without its query) as they come;
    // takes the place of the fixed answers of that path.
    using Handler = std::function<Answer(const Request&)>;

    TestHttpServer();
    ~TestHttpServer() override;

    QUrl url(const QString& path) const;
    void answer(const QString& path, const Answer& answer);
    void handle(const QString& path, const Handler& handler);
    // Sends the rest of every held answer of the path.
    void release(const QString& path);

    // Paths in the order the requests came, and their bodies.
    const QStringList& requests() const { return requests_; }
    const QList<QByteArray>& bodies() const { return bodies_; }
    const QList<Request>& received() const { return received_; }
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
    void send(QTcpSocket* socket, const QString& path, const Answer& answer);

    QTcpServer server_;
    QMap<QString, Answer> answers_;
    QMap<QString, Handler> handlers_;
    QList<Request> received_;
    QMap<QTcpSocket*, QByteArray> pending_;
    std::vector<Held> held_;
    QStringList requests_;
    QList<QByteArray> bodies_;
    int closedWhileHeld_ = 0;
};
