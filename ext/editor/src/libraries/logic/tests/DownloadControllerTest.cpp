#include "DownloadTestBench.h"

#include <interface/PubSub/Subscriber.h>
#include <interface/Statistics/Messages.h>
#include <logic/EditorCollection/DownloadItemController.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <vector>

namespace {

using Requester = EditorCollection::DownloadItemController<Import::Object>;
using Answer = TestHttpServer::Answer;

constexpr int waiting = 0;
constexpr int ended = 2;

Answer complete(const QByteArray& body) { return {200, body, -1, -1, {}}; }
// Headers and the first bytes at once, the rest on release.
Answer held(const QByteArray& body) { return {200, body, -1, 4, {}}; }

// -1 without an entry.
int state(const Requester& requester, const Import::Object* item) {
    const Download::Info* info = requester.info(item);
    return info ? info->state : -1;
}

bool endedWell(const Requester& requester, const Import::Object* item) {
    const Download::Info* info = requester.info(item);
    return info && info->state == ended && !info->failed;
}

bool endedFailed(const Requester& requester, const Import::Object* item) {
    const Download::Info* info = requester.info(item);
    return info && info->state == ended && info->failed;
}

class DownloadControllerTest : public ::testing::Test {
protected:
    bool heldAt(const QString& name) {
        return bench.waitFor([&] { return bench.server.held(QLatin1Char('/') + name) == 1; });
    }

    DownloadTestBench bench;
};

TEST_F(DownloadControllerTest, DownloadsOneAtATimeInRequestOrder) {
    bench.serve("a", held("first file"));
    bench.serve("b", complete("second file"));
    bench.serve("c", complete("third file"));
    const auto* a = bench.item("a");
    const auto* b = bench.item("b");
    const auto* c = bench.item("c");
    Requester requester;
    // Items of one request go in item order; requests go in turn.
    requester.downloadItems({a});
    requester.downloadItems({c});
    requester.downloadItems({b});
    EXPECT_EQ(state(requester, a), waiting);
    ASSERT_TRUE(heldAt("a"));
    TestSupport::settle();
    EXPECT_EQ(bench.server.requests(), QStringList{"/a"});
    EXPECT_EQ(state(requester, b), waiting);

    bench.server.release("/a");
    ASSERT_TRUE(bench.waitFor([&] { return endedWell(requester, b); }));
    EXPECT_EQ(bench.server.requests(), (QStringList{"/a", "/c", "/b"}));
    EXPECT_TRUE(endedWell(requester, a));
    EXPECT_TRUE(endedWell(requester, c));
    EXPECT_EQ(bench.contents(bench.path("a")), QByteArray("first file"));
    EXPECT_EQ(bench.contents(bench.path("b")), QByteArray("second file"));
    EXPECT_EQ(bench.contents(bench.path("c")), QByteArray("third file"));
    EXPECT_EQ(requester.info(a)->progress, 1.0);

    // Fetched items are dropped; asking for an item on disk asks nothing.
    requester.reapFinished();
    EXPECT_EQ(state(requester, a), -1);
    requester.downloadItems({a});
    EXPECT_EQ(state(requester, a), -1);
}

TEST_F(DownloadControllerTest, CancelsQueuedAndRunningDownloads) {
    bench.serve("running", held("running file"));
    bench.serve("queued", complete("queued file"));
    bench.serve("last", complete("last file"));
    const auto* running = bench.item("running");
    const auto* queued = bench.item("queued");
    const auto* last = bench.item("last");
    Requester requester;
    requester.downloadItems({running});
    requester.downloadItems({queued});
    requester.downloadItems({last});
    ASSERT_TRUE(heldAt("running"));

    requester.stopDownloading(queued);
    EXPECT_EQ(state(requester, queued), -1);
    requester.stopDownloading(running);
    ASSERT_TRUE(bench.waitFor([&] { return endedWell(requester, last); }));
    EXPECT_EQ(bench.server.closedWhileHeld(), 1);
    EXPECT_EQ(bench.server.requests(), (QStringList{"/running", "/last"}));
    EXPECT_FALSE(QFile::exists(bench.path("running")));
    EXPECT_FALSE(QFile::exists(bench.path("queued")));
    EXPECT_EQ(state(requester, running), -1);

    // A removed entry that has ended cancels nothing, nor does stopping all.
    requester.stopAll();
    EXPECT_EQ(state(requester, last), -1);
    EXPECT_EQ(bench.contents(bench.path("last")), QByteArray("last file"));
}

TEST_F(DownloadControllerTest, TwoRequestersShareOneTransfer) {
    bench.serve("shared", held("shared file"));
    const auto* shared = bench.item("shared");
    Requester first;
    Requester second;
    first.downloadItems({shared});
    second.downloadItems({shared});
    // Asking again for a waiting item queues nothing new either.
    first.downloadItems({shared});
    ASSERT_TRUE(heldAt("shared"));

    // One requester giving up leaves the other's transfer running.
    first.stopDownloading(shared);
    TestSupport::settle();
    EXPECT_EQ(bench.server.closedWhileHeld(), 0);
    bench.server.release("/shared");
    ASSERT_TRUE(bench.waitFor([&] { return endedWell(second, shared); }));
    EXPECT_EQ(bench.server.requests(), QStringList{"/shared"});
    EXPECT_EQ(bench.contents(bench.path("shared")), QByteArray("shared file"));
}

TEST_F(DownloadControllerTest, EveryRequesterHearsTheEnd) {
    bench.serve("shared", held("shared file"));
    const auto* shared = bench.item("shared");
    std::vector<const Import::Object*> heard;
    Requester first([&heard](const Import::Object* item) { heard.push_back(item); });
    Requester second;
    first.downloadItems({shared});
    second.downloadItems({shared});
    ASSERT_TRUE(heldAt("shared"));
    bench.server.release("/shared");
    // Each object is updated: the first requester's own entry, not only the second's.
    ASSERT_TRUE(bench.waitFor([&] { return endedWell(first, shared) && endedWell(second, shared); }));
    EXPECT_FALSE(heard.empty());
    EXPECT_EQ(bench.controller.dataByUrl(bench.server.url("/shared").toString()).size(), 2u);
}

TEST_F(DownloadControllerTest, BothRequestersGivingUpCancels) {
    bench.serve("shared", held("shared file"));
    const auto* shared = bench.item("shared");
    auto first = std::make_unique<Requester>();
    Requester second;
    first->downloadItems({shared});
    second.downloadItems({shared});
    ASSERT_TRUE(heldAt("shared"));
    first.reset();  // gives its object back
    TestSupport::settle();
    EXPECT_EQ(bench.server.closedWhileHeld(), 0);
    second.stopAll();
    EXPECT_TRUE(bench.waitFor([&] { return bench.server.closedWhileHeld() == 1; }));
    EXPECT_FALSE(QFile::exists(bench.path("shared")));
}

TEST_F(DownloadControllerTest, FailuresEndFailedAndRetryFetchesAgain) {
    struct Case {
        const char* name;
        Answer answer;
    };
    const std::vector<Case> cases = {
        {"server-error", {500, "oops", -1, -1, {}}},
        {"missing", {404, {}, -1, -1, {}}},
        {"truncated", {200, "a much longer body", 6, -1, {}}},
    };
    Requester requester;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        bench.serve(name, c.answer);
        const auto* item = bench.item(name);
        requester.downloadItems({item});
        ASSERT_TRUE(bench.waitFor([&] { return endedFailed(requester, item); }));
        EXPECT_FALSE(QFile::exists(bench.path(name)));
        // Nor a temporary file beside it.
        EXPECT_TRUE(QDir(bench.folder).entryList({QStringLiteral("*") + name + QStringLiteral("*")}, QDir::Files | QDir::Hidden).isEmpty());

        bench.serve(name, complete("fixed"));
        requester.downloadItems({item});
        EXPECT_EQ(state(requester, item), waiting);
        ASSERT_TRUE(bench.waitFor([&] { return endedWell(requester, item); }));
        EXPECT_EQ(bench.contents(bench.path(name)), QByteArray("fixed"));
        EXPECT_EQ(bench.server.requests().count(QLatin1Char('/') + name), 2);
    }
}

TEST_F(DownloadControllerTest, AFileThatCannotBeMovedInFails) {
    bench.serve("blocked", complete("data"));
    // The item's folder is a file.
    QFile blocker(bench.path("plain"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto* item = bench.item(bench.server.url("/blocked").toString().toStdString(),
                                  bench.path("plain/blocked").toStdString());
    Requester requester;
    requester.downloadItems({item});
    ASSERT_TRUE(bench.waitFor([&] { return endedFailed(requester, item); }));
}

TEST_F(DownloadControllerTest, QuitCancelsWhatIsLeftAndChangesNoState) {
    bench.serve("running", held("running file"));
    bench.serve("queued", complete("queued file"));
    bench.serve("done", complete("done file"));
    const auto* done = bench.item("done");
    Requester requester;
    requester.downloadItems({done});
    ASSERT_TRUE(bench.waitFor([&] { return endedWell(requester, done); }));
    const auto* running = bench.item("running");
    const auto* queued = bench.item("queued");
    requester.downloadItems({running});
    requester.downloadItems({queued});
    ASSERT_TRUE(heldAt("running"));

    bench.controller.finalize();
    EXPECT_TRUE(bench.waitFor([&] { return bench.server.closedWhileHeld() == 1; }));
    TestSupport::settle();
    const QStringList before = bench.server.requests();
    EXPECT_TRUE(bench.waitFor([&] { return bench.server.requests() == before; }));
    EXPECT_EQ(before.count("/queued"), 0);
    EXPECT_EQ(state(requester, queued), waiting);
    EXPECT_NE(state(requester, running), ended);
    EXPECT_TRUE(endedWell(requester, done));
    EXPECT_FALSE(QFile::exists(bench.path("running")));
    EXPECT_FALSE(QFile::exists(bench.path("queued")));
}

TEST_F(DownloadControllerTest, RefusesHostileItemsWithoutFetching) {
    bench.serve("x", complete("payload"));
    const std::string address = bench.server.url("/x").toString().toStdString();
    const QString outside = bench.sandbox.makeFolder("outside");
    ASSERT_TRUE(QFile::link(outside, bench.path("link")));
    struct Case {
        const char* name;
        std::string remoteUrl;
        std::string location;
    };
    const std::vector<Case> cases = {
        {"escaping path", address, (bench.folder + "/../outside/x").toStdString()},
        {"outside folder", address, (outside + "/x").toStdString()},
        {"link leading out", address, (bench.path("link") + "/x").toStdString()},
        {"relative path", address, "x"},
        {"folder of a longer name", address, (bench.folder + "X/x").toStdString()},
        {"file link", "file:///etc/hostname", bench.path("x").toStdString()},
        {"other scheme", "ftp://127.0.0.1/x", bench.path("x").toStdString()},
        {"empty address", "", bench.path("x").toStdString()},
    };
    Requester requester;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* item = bench.item(c.remoteUrl, c.location);
        requester.downloadItems({item});
        EXPECT_TRUE(endedFailed(requester, item));
    }
    TestSupport::settle();
    EXPECT_TRUE(bench.server.requests().isEmpty());
    EXPECT_TRUE(QDir(outside).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFile::exists(bench.path("x")));
}

TEST_F(DownloadControllerTest, EveryItemOfAnAddressIsUpdatedInOneObject) {
    bench.serve("twice", complete("file"));
    // The same medium registered twice, as two packages may carry it.
    const auto* first = bench.item("twice");
    const auto* second = bench.item("twice");
    Requester requester;
    requester.downloadItems({first, second});
    ASSERT_TRUE(bench.waitFor([&] { return endedWell(requester, first) && endedWell(requester, second); }));
    EXPECT_EQ(bench.server.requests(), QStringList{"/twice"});
}

TEST_F(DownloadControllerTest, EveryLocationOfASharedAddressGetsTheFile) {
    bench.serve("shared", held("shared file"));
    const std::string address = bench.server.url("/shared").toString().toStdString();
    const auto* first = bench.item("shared");
    const auto* copy = bench.item(address, bench.path("copies/shared").toStdString());
    // The folder of the item is a file: the copy cannot be written.
    QFile blocker(bench.path("plain"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto* blocked = bench.item(address, bench.path("plain/shared").toStdString());
    // The folder becomes a link out of the import folders while the file is fetched.
    const auto* escaped = bench.item(address, bench.path("later/shared").toStdString());
    Requester requester;
    // The first request names the location of the transfer.
    requester.downloadItems({first});
    requester.downloadItems({copy, blocked, escaped});
    ASSERT_TRUE(heldAt("shared"));
    QTemporaryDir outside;
    ASSERT_TRUE(QFile::link(outside.path(), bench.path("later")));
    bench.server.release("/shared");

    ASSERT_TRUE(bench.waitFor([&] {
        for (const auto* item : {first, copy, blocked, escaped})
            if (state(requester, item) != ended)
                return false;
        return true;
    }));
    EXPECT_EQ(bench.server.requests(), QStringList{"/shared"});
    EXPECT_TRUE(endedWell(requester, first));
    EXPECT_TRUE(endedWell(requester, copy));
    EXPECT_TRUE(endedFailed(requester, blocked));
    EXPECT_TRUE(endedFailed(requester, escaped));
    EXPECT_EQ(bench.contents(bench.path("shared")), QByteArray("shared file"));
    EXPECT_EQ(bench.contents(bench.path("copies/shared")), QByteArray("shared file"));
    // Nothing is left beside the copy, nor written outside.
    EXPECT_EQ(QDir(bench.path("copies")).entryList(QDir::Files | QDir::Hidden), QStringList{"shared"});
    EXPECT_TRUE(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(DownloadControllerTest, AnEndInTheSameBurstWinsOverProgress) {
    // Headers only: the transfer itself reports nothing more.
    bench.serve("held", {200, "file", -1, 0, {}});
    const auto* item = bench.item("held");
    const auto* other = bench.item("other");
    Requester requester;
    requester.downloadItems({item});
    ASSERT_TRUE(bench.waitFor([&] { return bench.server.held("/held") == 1; }));
    TestSupport::settle();
    const QString address = QString::fromStdString(item->remoteUrl);
    bench.controller.progress(address, 0.5);
    bench.controller.failed(address);
    bench.controller.progress(address, 0.75);
    // A report for an address that no entry holds changes nothing.
    bench.controller.finished(bench.server.url("/nobody").toString(), bench.path("nobody"));
    ASSERT_TRUE(bench.waitFor([&] { return endedFailed(requester, item); }));
    EXPECT_EQ(requester.info(item)->progress, 0.75);
    EXPECT_EQ(state(requester, other), -1);
}

class DownloadsHeard : public PubSub::Subscriber<Statistics::ItemDownloadRequested> {
public:
    DownloadsHeard() : PubSub::Agent("DownloadsHeard") { subscribe(Statistics::globalObject()); }
    void notify(const Statistics::ItemDownloadRequested& message) override { links.push_back(message.link); }
    std::vector<std::string> links;
};

TEST_F(DownloadControllerTest, EveryStartedDownloadIsReportedWithItsAddress) {
    bench.serve("a", complete("first file"));
    const auto* a = bench.item("a");
    const auto* refused = bench.item("file:///etc/hostname", bench.path("x").toStdString());
    DownloadsHeard heard;
    Requester requester;
    requester.downloadItems({refused, a});
    ASSERT_TRUE(bench.waitFor([&] { return endedWell(requester, a); }));
    EXPECT_EQ(heard.links, std::vector<std::string>{bench.server.url("/a").toString().toStdString()});
}

}  // namespace
