#include <updatewatch/UpdateManager.h>

#include <appshell/Application.h>
#include <appshell/CustomizationManager.h>

#include <EventLoop.h>
#include <TestHttpServer.h>

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpServer>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {

using namespace Korvel::App;
using namespace std::chrono_literals;

class Result : public IUpdateManagerObserver {
public:
    void UpdateCheckFinished(const UpdateCheckResult& result) override { found = result; }
    std::optional<UpdateCheckResult> found;
};

class UpdateManagerTest : public testing::Test {
protected:
    ~UpdateManagerTest() override { Application::instance().SetCustomizationManager(nullptr); }

    void configure(const QString& address) {
        const QString file = dir.filePath(QStringLiteral("custom.ini"));
        {
            QSettings settings(file, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Product/UpdateCheckAddress"), address);
            settings.setValue(QStringLiteral("Product/ProductVersion"), QStringLiteral("2.4.1"));
        }
        Application::instance().SetCustomizationManager(std::make_shared<CustomizationManager>(file));
    }

    void offer(const QByteArray& document) {
        server.answer(QStringLiteral("/version.json"), TestHttpServer::Answer{200, document});
        configure(server.url(QStringLiteral("/version.json")).toString());
    }

    // Runs a check until it reports; the notices shown over the window.
    QList<QMessageBox*> check(bool automatic) {
        result.found.reset();
        UpdateManager::CheckForUpdates(nullptr, &window, automatic, [this] { return &window; }, {&result});
        EXPECT_TRUE(TestSupport::waitUntil([this] { return result.found.has_value(); }, 20s));
        return window.findChildren<QMessageBox*>(QStringLiteral("updateNotice"));
    }

    QTemporaryDir dir;
    TestHttpServer server;
    QWidget window;
    Result result;
};

TEST_F(UpdateManagerTest, VersionsAreComparedWithTheProducts) {
    struct Case {
        const char* document;
        UpdateCheckResult::Outcome outcome;
        int automaticNotices;
        const char* told;
    };
    const char* const noVersion = "Could not check for updates: the answer names no version.";
    const Case cases[] = {
        {R"({"version": "2.5"})", UpdateCheckResult::Newer, 1, "A new version 2.5 is available."},
        {R"({"version": "2.4.1"})", UpdateCheckResult::Current, 0, "You have the latest version."},
        {R"({"version": "2.3.9"})", UpdateCheckResult::Current, 0, "You have the latest version."},
        {R"({"version": "soon"})", UpdateCheckResult::Failed, 0, noVersion},
        {R"(<html>not json</html>)", UpdateCheckResult::Failed, 0, noVersion},
    };
    for (const Case& c : cases) {
        offer(c.document);
        EXPECT_EQ(check(true).size(), c.automaticNotices) << c.document;
        ASSERT_TRUE(result.found) << c.document;
        EXPECT_EQ(result.found->outcome, c.outcome) << c.document;
        qDeleteAll(window.findChildren<QMessageBox*>());
        // Asked for by the user, every outcome is told.
        const QList<QMessageBox*> notices = check(false);
        ASSERT_EQ(notices.size(), 1) << c.document;
        EXPECT_EQ(notices.front()->text(), QString::fromUtf8(c.told)) << c.document;
        qDeleteAll(window.findChildren<QMessageBox*>());
    }
}

TEST_F(UpdateManagerTest, AnUnreachableAddressFails) {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    configure(QStringLiteral("http://127.0.0.1:%1/version.json").arg(port));
    EXPECT_TRUE(check(true).isEmpty());
    EXPECT_EQ(result.found->outcome, UpdateCheckResult::Failed);
    const QList<QMessageBox*> notices = check(false);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.front()->text(), QStringLiteral("Could not check for updates: Connection refused."));
}

TEST_F(UpdateManagerTest, AnAnswerLargerThanTheDocumentIsNotReadToItsEnd) {
    struct Case {
        const char* name;
        bool declareLength;
        int sentFirst;
    };
    const QByteArray large(256 * 1024, ' ');
    for (const Case& c : {Case{"declared too long", true, 16}, Case{"growing too long", false, 100 * 1024}}) {
        TestHttpServer::Answer answer{200, large};
        answer.declareLength = c.declareLength;
        answer.holdAt = c.sentFirst;
        server.answer(QStringLiteral("/version.json"), answer);
        configure(server.url(QStringLiteral("/version.json")).toString());
        const int closedBefore = server.closedWhileHeld();
        result.found.reset();
        UpdateManager::CheckForUpdates(nullptr, &window, true, [this] { return &window; }, {&result});
        // The check gives up on its own; the rest is sent only when it waits.
        TestSupport::waitUntil([&] { return server.closedWhileHeld() > closedBefore; }, 10s);
        server.release(QStringLiteral("/version.json"));
        ASSERT_TRUE(TestSupport::waitUntil([this] { return result.found.has_value(); }, 20s)) << c.name;
        EXPECT_EQ(server.closedWhileHeld(), closedBefore + 1) << c.name;
        EXPECT_EQ(result.found->outcome, UpdateCheckResult::Failed) << c.name;
    }
}

// The automatic check then tells nothing; the user's check tells that it
// could not be made, and why.
TEST_F(UpdateManagerTest, WithoutAUsableAddressNothingIsAsked) {
    for (const QString& address : {QString(), QStringLiteral("http://example.invalid/version.json"),
                                   QStringLiteral("file:///etc/version.json")}) {
        configure(address);
        result.found.reset();
        UpdateManager::CheckForUpdates(nullptr, &window, true, [this] { return &window; }, {&result});
        TestSupport::settle();
        EXPECT_FALSE(result.found) << address.toStdString();
        EXPECT_TRUE(window.findChildren<QMessageBox*>().isEmpty()) << address.toStdString();

        const QList<QMessageBox*> notices = check(false);
        ASSERT_EQ(notices.size(), 1) << address.toStdString();
        EXPECT_EQ(result.found->outcome, UpdateCheckResult::Failed);
        EXPECT_EQ(notices.front()->text(), QStringLiteral("Could not check for updates: no update address is set."));
        qDeleteAll(notices);
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

}  // namespace
