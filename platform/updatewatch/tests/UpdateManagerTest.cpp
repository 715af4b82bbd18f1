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
    };
    const Case cases[] = {
        {R"({"version": "2.5"})", UpdateCheckResult::Newer, 1},
        {R"({"version": "2.4.1"})", UpdateCheckResult::Current, 0},
        {R"({"version": "2.3.9"})", UpdateCheckResult::Current, 0},
        {R"({"version": "soon"})", UpdateCheckResult::Failed, 0},
        {R"(<html>not json</html>)", UpdateCheckResult::Failed, 0},
    };
    for (const Case& c : cases) {
        offer(c.document);
        EXPECT_EQ(check(true).size(), c.automaticNotices) << c.document;
        ASSERT_TRUE(result.found) << c.document;
        EXPECT_EQ(result.found->outcome, c.outcome) << c.document;
        qDeleteAll(window.findChildren<QMessageBox*>());
        // Asked for by the user, every outcome is told.
        EXPECT_EQ(check(false).size(), 1) << c.document;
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

TEST_F(UpdateManagerTest, WithoutAUsableAddressNothingIsAsked) {
    for (const QString& address : {QString(), QStringLiteral("http://example.invalid/version.json"),
                                   QStringLiteral("file:///etc/version.json")}) {
        configure(address);
        UpdateManager::CheckForUpdates(nullptr, &window, false, {}, {&result});
        TestSupport::settle();
        EXPECT_FALSE(result.found) << address.toStdString();
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

}  // namespace
