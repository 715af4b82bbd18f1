#include "TestHttpServer.h"

#include <qtfetcher/DownloadManager.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkReply>

#include <algorithm>

#include <chrono>
#include <vector>

namespace {

using Korvel::Util::DownloadManager;

QByteArray body(int size) {
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char('a' + i % 26);
    return data;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void write(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// One manager fetching into a temporary folder whose target already holds
// an earlier file, so that a failure can be seen to leave it alone.
class DownloadManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = dir.filePath(QStringLiteral("sub/sample.wav"));
        QDir().mkpath(dir.filePath(QStringLiteral("sub")));
        write(target, "earlier");
        QObject::connect(&manager, &DownloadManager::downloadComplete, [this](int code, QUrl, QString path) {
            codes.push_back(code);
            EXPECT_EQ(path, target);
        });
        QObject::connect(&manager, &DownloadManager::progress, [this](double fraction) { fractions.push_back(fraction); });
    }

    bool complete() {
        return TestSupport::waitUntil([this] { return !codes.empty(); }, std::chrono::seconds(20));
    }
    // Files in the target's folder besides the target.
    QStringList leftovers() const {
        QStringList names = QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QStringLiteral("sample.wav"));
        return names;
    }

    TestHttpServer server;
    QTemporaryDir dir;
    QString target;
    DownloadManager manager;
    std::vector<int> codes;
    std::vector<double> fractions;
};

struct AnswerCase {
    const char* name;
    TestHttpServer::Answer answer;
    bool succeeds;
};

TEST_F(DownloadManagerTest, OnlyACompleteAnswerReplacesTheTarget) {
    const QByteArray full = body(200000);
    const std::vector<AnswerCase> cases = {
        {"complete", {200, full, -1, -1, {}}, true},
        {"empty body", {200, QByteArray(), -1, -1, {}}, true},
        {"server error", {500, full, -1, -1, {}}, false},
        {"not found", {404, QByteArray(), -1, -1, {}}, false},
        {"truncated", {200, full, 150000, -1, {}}, false},
        {"truncated to nothing", {200, full, 0, -1, {}}, false},
        {"redirect to a web address", {200, QByteArray(), -1, -1, QStringLiteral("/complete")}, true},
        {"redirect to a local file", {200, QByteArray(), -1, -1, QStringLiteral("file:///etc/hostname")}, false},
        {"redirect loop", {200, QByteArray(), -1, -1, QStringLiteral("/loop")}, false},
    };
    server.answer(QStringLiteral("/complete"), {200, full, -1, -1, {}});
    server.answer(QStringLiteral("/loop"), {200, QByteArray(), -1, -1, QStringLiteral("/loop")});
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        write(target, "earlier");
        codes.clear();
        fractions.clear();
        const QString path = QStringLiteral("/case/") + QString::fromLatin1(c.name).replace(' ', '-');
        server.answer(path, c.answer);
        manager.download(server.url(path), target);
        ASSERT_TRUE(complete());
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_EQ(codes[0] == DownloadManager::Complete, c.succeeds) << codes[0];
        const bool redirected = !c.answer.redirectTo.isEmpty();
        const QByteArray expected = !c.succeeds ? QByteArray("earlier") : redirected ? full : c.answer.body;
        EXPECT_EQ(contents(target), expected);
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(',').toStdString();
        for (double fraction : fractions) {
            EXPECT_GE(fraction, 0.0);
            EXPECT_LE(fraction, 1.0);
        }
    }
}

TEST_F(DownloadManagerTest, ProgressRisesToTheWhole) {
    server.answer(QStringLiteral("/big"), {200, body(300000), -1, -1, {}});
    manager.download(server.url(QStringLiteral("/big")), target);
    ASSERT_TRUE(complete());
    EXPECT_EQ(codes[0], DownloadManager::Complete);
    ASSERT_FALSE(fractions.empty());
    EXPECT_DOUBLE_EQ(fractions.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
}

TEST_F(DownloadManagerTest, CreatesMissingFolders) {
    server.answer(QStringLiteral("/a"), {200, "sound", -1, -1, {}});
    const QString deep = dir.filePath(QStringLiteral("x/y/z.wav"));
    QObject::disconnect(&manager, &DownloadManager::downloadComplete, nullptr, nullptr);
    QObject::connect(&manager, &DownloadManager::downloadComplete, [this](int code, QUrl, QString) { codes.push_back(code); });
    manager.download(server.url(QStringLiteral("/a")), deep);
    ASSERT_TRUE(complete());
    EXPECT_EQ(codes[0], DownloadManager::Complete);
    EXPECT_EQ(contents(deep), QByteArray("sound"));
}

TEST_F(DownloadManagerTest, CancellingARunningTransferKeepsTheTarget) {
    server.answer(QStringLiteral("/slow"), {200, body(100000), -1, 1000, {}});
    manager.download(server.url(QStringLiteral("/slow")), target);
    ASSERT_TRUE(TestSupport::waitUntil([this] { return server.held(QStringLiteral("/slow")) == 1; },
                                       std::chrono::seconds(20)));
    manager.cancel();
    ASSERT_TRUE(complete());
    EXPECT_EQ(codes[0], QNetworkReply::OperationCanceledError);
    EXPECT_EQ(contents(target), QByteArray("earlier"));
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_TRUE(TestSupport::waitUntil([this] { return server.closedWhileHeld() == 1; }, std::chrono::seconds(20)));
}

TEST_F(DownloadManagerTest, RefusesAddressesThatAreNotWeb) {
    for (const char* address : {"file:///etc/hostname", "ftp://127.0.0.1/a", "http://", "relative/path", ""}) {
        SCOPED_TRACE(address);
        codes.clear();
        manager.download(QUrl(QString::fromLatin1(address)), target);
        EXPECT_TRUE(codes.empty()) << "completion must come from the event loop";
        ASSERT_TRUE(complete());
        EXPECT_EQ(codes[0], DownloadManager::RefusedAddress);
        EXPECT_EQ(contents(target), QByteArray("earlier"));
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(DownloadManagerTest, ATargetThatCannotBeWrittenFails) {
    server.answer(QStringLiteral("/a"), {200, "sound", -1, -1, {}});
    // The folder of the target is a file.
    const QString blocked = target + QStringLiteral("/inner.wav");
    QObject::disconnect(&manager, &DownloadManager::downloadComplete, nullptr, nullptr);
    QObject::connect(&manager, &DownloadManager::downloadComplete, [this](int code, QUrl, QString) { codes.push_back(code); });
    manager.download(server.url(QStringLiteral("/a")), blocked);
    ASSERT_TRUE(complete());
    EXPECT_EQ(codes[0], DownloadManager::FileError);
    EXPECT_EQ(contents(target), QByteArray("earlier"));
}

TEST_F(DownloadManagerTest, DestroyingTheManagerDropsTheTransferSilently) {
    server.answer(QStringLiteral("/slow"), {200, body(100000), -1, 1000, {}});
    auto* other = new DownloadManager;
    int completions = 0;
    QObject::connect(other, &DownloadManager::downloadComplete, [&completions] { ++completions; });
    other->download(server.url(QStringLiteral("/slow")), target);
    ASSERT_TRUE(TestSupport::waitUntil([this] { return server.held(QStringLiteral("/slow")) == 1; }, std::chrono::seconds(20)));
    delete other;
    EXPECT_TRUE(TestSupport::waitUntil([this] { return server.closedWhileHeld() == 1; }, std::chrono::seconds(20)));
    TestSupport::settle();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(contents(target), QByteArray("earlier"));
    EXPECT_TRUE(leftovers().isEmpty());
}

}  // namespace
