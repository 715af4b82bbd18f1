#pragma once

// A D-Bus session bus of the test program's own: a dbus-daemon in a
// folder of its own, made the program's session bus. Made before anything
// in the program connects to a session bus; the daemon ends with it.

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace TestSupport {

class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Empty when the daemon did not start; then why is in error().
    const QString& address() const { return address_; }
    const QString& error() const { return error_; }
    // A folder for what the test starts on the bus.
    QString folder() const { return root_.path(); }

private:
    QTemporaryDir root_;
    QProcess daemon_;
    QString address_;
    QString error_;
};

}  // namespace TestSupport
