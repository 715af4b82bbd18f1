#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

namespace Korvel::App {

// One running instance of the program per user and key. The instance that
// holds the lock ("<key>.lock" in the user's runtime folder; a lock left by
// a killed instance is taken over) listens on a local socket beside it that
// only its user may open, and takes the arguments that a later start hands
// over: only from peers of the same user, and of those only the paths
// that `accept` lets through, each posted to the application as a file-open
// event. GUI thread.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // Decides which handed-over argument is a path to take; by default none.
    using PathFilter = std::function<bool(const QString& path)>;

    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    void setPathFilter(PathFilter accept);

    // Whether another instance holds the key.
    bool IsAnotherRunning() const;
    // Waits up to `timeout` ms for the other instance to end, and takes the
    // key over when it does.
    bool WaitForOtherInstance(int timeout);

    // The folder of the lock and the socket, and the socket's path.
    static QString RuntimeFolder();
    static QString SocketPath(const QString& key);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Hands this start over to the instance that holds the key.
class OtherInstancesHandler : public QObject {
    Q_OBJECT

public:
    OtherInstancesHandler(SingleInstance& guard, const QString& key, QObject* parent = nullptr);

    // The guard's wait for the other instance to end.
    bool waitForOtherInstance(int timeout);
    // Sends the process's arguments to the running instance; afterwards
    // tookOver() tells whether it took them.
    void processInstances();
    void processInstances(const QStringList& arguments);
    bool tookOver() const;

private:
    SingleInstance& guard_;
    QString key_;
    bool tookOver_ = false;
};

}  // namespace Korvel::App
