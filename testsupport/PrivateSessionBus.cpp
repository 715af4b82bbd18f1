#include "PrivateSessionBus.h"

#include "EventLoop.h"

namespace TestSupport {

PrivateSessionBus::PrivateSessionBus() {
    if (!root_.isValid()) {
        error_ = QStringLiteral("no folder for the bus");
        return;
    }
    daemon_.setProgram(QStringLiteral("dbus-daemon"));
    daemon_.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                          QStringLiteral("--address=unix:path=") + root_.filePath(QStringLiteral("bus"))});
    daemon_.start();
    if (!daemon_.waitForStarted()) {
        error_ = QStringLiteral("dbus-daemon: ") + daemon_.errorString();
        return;
    }
    if (!waitUntil([this] { return daemon_.canReadLine(); }, std::chrono::seconds(20))) {
        error_ = QStringLiteral("dbus-daemon gives no address: ") + QString::fromLocal8Bit(daemon_.readAllStandardError());
        return;
    }
    address_ = QString::fromUtf8(daemon_.readLine().trimmed());
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
}

PrivateSessionBus::~PrivateSessionBus() {
    if (daemon_.state() == QProcess::NotRunning)
        return;
    daemon_.terminate();
    if (!daemon_.waitForFinished(5000))
        daemon_.kill();
    daemon_.waitForFinished(5000);
}

}  // namespace TestSupport
