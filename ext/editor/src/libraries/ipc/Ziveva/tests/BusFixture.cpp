#include "BusFixture.h"

#include <EventLoop.h>
#include <Ziveva/Packets.h>

#include <QtCore/QCoreApplication>

#include <csignal>

namespace BusTest {

bool WaitFor(const std::function<bool()>& done, int boundMs) {
    return TestSupport::waitUntil(done, std::chrono::milliseconds(boundMs));
}

void Recorder::OnMessage(const QString& from, const QByteArray& what) {
    messages.emplace_back(from, what);
}

void Recorder::OnResult(long long msgId, Korvel::Ziveva::ErrorCode errorCode, const QString&) {
    results.emplace_back(msgId, errorCode);
}

void Recorder::OnNewMember(const QString& name) {
    joined.append(name);
}

void Recorder::OnMemberQuit(const QString& name) {
    quit.append(name);
}

bool Recorder::HasMessage(const QString& from, const QByteArray& what) const {
    return std::find(messages.begin(), messages.end(), std::make_pair(from, what)) != messages.end();
}

int Recorder::ResultsOf(long long id) const {
    return int(std::count_if(results.begin(), results.end(), [id](const auto& result) { return result.first == id; }));
}

bool Recorder::HasResult(long long id, Korvel::Ziveva::ErrorCode code) const {
    return std::find(results.begin(), results.end(), std::make_pair(id, code)) != results.end();
}

Endpoint::Endpoint(const QString& contextName, const QString& clientName, int flags)
    : recorder(std::make_shared<Recorder>()),
      context(std::make_unique<Korvel::Ziveva::Context>(contextName, clientName, recorder, flags)) {}

void BusFixture::SetUp() {
    folder_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(folder_->isValid());
    previous_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", folder_->path().toUtf8());
}

void BusFixture::TearDown() {
    qputenv("XDG_RUNTIME_DIR", previous_);
    folder_.reset();
}

MemberProcess::MemberProcess(const QString& contextName, const QString& clientName) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] {
        pending_ += process_.readAllStandardOutput();
        for (int end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
            lines_.append(QString::fromUtf8(pending_.left(end)));
            pending_.remove(0, end + 1);
        }
    });
    process_.start(QCoreApplication::applicationDirPath() + "/ziveva_member", {contextName, clientName});
    process_.waitForStarted();
}

MemberProcess::~MemberProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000))
            Kill();
    }
}

void MemberProcess::Send(const QString& command) {
    process_.write((command + "\n").toUtf8());
}

bool MemberProcess::WaitLine(const QString& line, int boundMs) {
    return WaitFor([&] { return lines_.contains(line); }, boundMs);
}

long long MemberProcess::Say(const QString& to, const QString& payload) {
    Send("say " + to + " " + payload);
    long long id = 0;
    WaitFor([&] {
        int seen = 0;
        for (const QString& line : lines_) {
            if (line.startsWith("said ") && ++seen > saidSeen_) {
                id = line.mid(5).toLongLong();
                return true;
            }
        }
        return false;
    });
    ++saidSeen_;
    return id;
}

void MemberProcess::Kill() {
    ::kill(pid_t(process_.processId()), SIGKILL);
    process_.waitForFinished(10000);
}

QByteArray Introduction(const QByteArray& contextName, const QByteArray& name) {
    using namespace Korvel::Ziveva;
    return CreatePacket(contextName, commandMessage, CreateBodyMessage(0, {}, name));
}

}  // namespace BusTest
