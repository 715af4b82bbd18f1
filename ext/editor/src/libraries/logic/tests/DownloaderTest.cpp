#include "TestHttpServer.h"

#include <logic/Download/Downloader.h>
#include <logic/Download/Reporter.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <chrono>
#include <functional>

namespace {

// Records the reports as "finished /a", "failed /b", and the finished
// locations; progress is left out.
class Recorder : public Download::Details::Reporter {
public:
    void progress(QString, double) override {}
    void failed(QString url) override { record("failed", url); }
    void finished(QString url, QString location) override {
        locations << location;
        record("finished", url);
    }

    QStringList reports;
    QStringList locations;
    std::function<void(const QString& url)> onReport;

private:
    void record(const char* what, const QString& url) {
        reports << QString::fromLatin1(what) + ' ' + QUrl(url).path();
        if (onReport)
            onReport(url);
    }
};

class DownloaderTest : public ::testing::Test {
protected:
    QString url(const char* path) const { return server.url(QString::fromLatin1(path)).toString(); }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    bool reported(int count) {
        return TestSupport::waitUntil([&] { return recorder.reports.size() >= count; }, std::chrono::seconds(20));
    }

    TestHttpServer server;
    QTemporaryDir dir;
    Recorder recorder;
    Download::Details::Downloader downloader{&recorder};
};

TEST_F(DownloaderTest, FetchesAnAddressOnceWhileItIsPending) {
    server.answer("/a", {200, "a", -1, 0, {}});
    downloader.download(url("/a"), file("a"));
    downloader.download(url("/a"), file("a"));
    downloader.download(url("/a"), file("elsewhere"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.held("/a") == 1; }, std::chrono::seconds(20)));
    server.release("/a");
    ASSERT_TRUE(reported(1));
    TestSupport::settle();
    EXPECT_EQ(recorder.reports, QStringList{"finished /a"});
    EXPECT_EQ(recorder.locations, QStringList{file("a")});
    EXPECT_EQ(server.requests(), QStringList{"/a"});
    EXPECT_TRUE(QFile::exists(file("a")));
    EXPECT_FALSE(QFile::exists(file("elsewhere")));

    // Once ended, the address is fetched anew.
    downloader.download(url("/a"), file("again"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.held("/a") == 1; }, std::chrono::seconds(20)));
    server.release("/a");
    ASSERT_TRUE(reported(2));
    EXPECT_TRUE(QFile::exists(file("again")));
}

TEST_F(DownloaderTest, AReporterMayQueueFromItsReport) {
    server.answer("/a", {200, "a", -1, -1, {}});
    server.answer("/b", {200, "b", -1, -1, {}});
    recorder.onReport = [this](const QString& done) {
        if (QUrl(done).path() == "/a")
            downloader.download(url("/b"), file("b"));
    };
    downloader.download(url("/a"), file("a"));
    ASSERT_TRUE(reported(2));
    EXPECT_EQ(recorder.reports, (QStringList{"finished /a", "finished /b"}));
}

TEST_F(DownloaderTest, CancelledQueuedDownloadsGoSilentlyRunningOnesFail) {
    server.answer("/running", {200, "r", -1, 0, {}});
    server.answer("/queued", {200, "q", -1, -1, {}});
    server.answer("/next", {200, "n", -1, -1, {}});
    downloader.download(url("/running"), file("running"));
    downloader.download(url("/queued"), file("queued"));
    downloader.download(url("/next"), file("next"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.held("/running") == 1; }, std::chrono::seconds(20)));
    downloader.cancel(url("/queued"));
    downloader.cancel(url("/unknown"));
    downloader.cancel(url("/running"));
    ASSERT_TRUE(reported(2));
    EXPECT_EQ(recorder.reports, (QStringList{"failed /running", "finished /next"}));
    EXPECT_EQ(server.requests(), (QStringList{"/running", "/next"}));
    EXPECT_FALSE(QFile::exists(file("running")));
}

// A stop of everything cancels the running download before the queued ones:
// none of those starts in between.
TEST_F(DownloaderTest, CancellingTheRunningOneFirstStartsNoneCancelledAfterIt) {
    server.answer("/running", {200, "r", -1, 0, {}});
    server.answer("/queued", {200, "q", -1, -1, {}});
    server.answer("/kept", {200, "k", -1, -1, {}});
    downloader.download(url("/running"), file("running"));
    downloader.download(url("/queued"), file("queued"));
    downloader.download(url("/kept"), file("kept"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.held("/running") == 1; }, std::chrono::seconds(20)));
    downloader.cancel(url("/running"));
    downloader.cancel(url("/queued"));
    ASSERT_TRUE(reported(2));
    TestSupport::settle();
    EXPECT_EQ(recorder.reports, (QStringList{"failed /running", "finished /kept"}));
    EXPECT_EQ(server.requests(), (QStringList{"/running", "/kept"}));
    EXPECT_FALSE(QFile::exists(file("queued")));
}

}  // namespace
