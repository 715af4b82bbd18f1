#include <Ziveva/SocketName.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QStandardPaths>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <glog/logging.h>

#include <unistd.h>

namespace Korvel::Ziveva {

const QString serverNamePrefix = QStringLiteral("korvel:bazaar:ipc:1.0");

QString BaseServerName() {
    return serverNamePrefix + QString::number(getuid());
}

QString SocketName(const QString& contextName) {
    const QByteArray hash =
        QCryptographicHash::hash((BaseServerName() + ":" + contextName).toUtf8(), QCryptographicHash::Sha1);
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/" + QString::fromLatin1(hash.toHex());
}

bool RemoveStaleSocket(const QString& path) {
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(1000)) {
        probe.abort();
        return false;
    }
    if (probe.error() != QLocalSocket::ConnectionRefusedError)
        return false;
    LOG(INFO) << "Removing the stale local socket file " << path.toStdString();
    return QLocalServer::removeServer(path);
}

}  // namespace Korvel::Ziveva
