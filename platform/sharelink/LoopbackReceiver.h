#pragma once

#include <QtCore/QUrlQuery>
#include <QtNetwork/QTcpServer>

#include <functional>
#include <memory>

namespace Korvel::Social {

// The local end of an installed application's OAuth 2 redirect: listens on
// 127.0.0.1 only and hands the query of the first request to the redirect
// path that carries a "code", "state" or "error" to `arrived`; other
// requests get 404. The browser is told whether to go back to the program.
class LoopbackReceiver {
public:
    // Whether the query was accepted; the browser sees the answer.
    using Arrived = std::function<bool(const QUrlQuery& query)>;

    LoopbackReceiver(const QString& path, const Arrived& arrived);
    ~LoopbackReceiver();

    // False when the port cannot be taken; port 0 takes a free one.
    bool listen(quint16 port);
    quint16 port() const;

private:
    void read(QTcpSocket* socket);

    QTcpServer server_;
    QString path_;
    Arrived arrived_;
    bool done_ = false;
};

}  // namespace Korvel::Social
