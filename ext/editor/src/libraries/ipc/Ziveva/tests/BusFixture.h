#pragma once

#include <Ziveva/Context.h>
#include <Ziveva/Listener.h>

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace BusTest {

// Runs events until `done` holds; false after `boundMs`.
bool WaitFor(const std::function<bool()>& done, int boundMs = 20000);

// Every call a listener gets, in order.
class Recorder final : public Korvel::Ziveva::Listener {
public:
    void OnMessage(const QString& from, const QByteArray& what) override;
    void OnResult(long long msgId, Korvel::Ziveva::ErrorCode errorCode, const QString& errorDescription) override;
    void OnNewMember(const QString& name) override;
    void OnMemberQuit(const QString& name) override;

    std::vector<std::pair<QString, QByteArray>> messages;
    std::vector<std::pair<long long, Korvel::Ziveva::ErrorCode>> results;
    QStringList joined;
    QStringList quit;

    bool HasMessage(const QString& from, const QByteArray& what) const;
    int ResultsOf(long long id) const;
    bool HasResult(long long id, Korvel::Ziveva::ErrorCode code) const;
};

// An endpoint with its recorder.
struct Endpoint {
    Endpoint(const QString& contextName, const QString& clientName, int flags = 0);
    std::shared_ptr<Recorder> recorder;
    std::unique_ptr<Korvel::Ziveva::Context> context;
};

// Each test meets on its own private runtime folder.
class BusFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString RuntimeFolder() const { return folder_->path(); }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QByteArray previous_;
};

// A bus member in another process (the ziveva_member program).
class MemberProcess {
public:
    MemberProcess(const QString& contextName, const QString& clientName);
    ~MemberProcess();

    void Send(const QString& command);
    // Waits until the member has printed `line`.
    bool WaitLine(const QString& line, int boundMs = 20000);
    // The id of the next "said" line after a "say" command.
    long long Say(const QString& to, const QString& payload);
    void Kill();
    qint64 ProcessId() const { return process_.processId(); }

private:
    QProcess process_;
    QStringList lines_;
    QByteArray pending_;
    int saidSeen_ = 0;
};

// Bytes a client sends to introduce itself as `name`.
QByteArray Introduction(const QByteArray& contextName, const QByteArray& name);

}  // namespace BusTest
