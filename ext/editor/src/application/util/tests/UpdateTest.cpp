#include <util/Update.h>

#include "SettingsSandbox.h"

#include <settings/Settings.h>

#include <EventLoop.h>
#include <TestHttpServer.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Stands in for the application object's request of the automatic check.
class Requester : public QObject {
    Q_OBJECT

signals:
    void AutoUpdateCheckRequested();
};

class UpdateTest : public testing::Test {
protected:
    UpdateTest() {
        server.answer(QStringLiteral("/version.json"), TestHttpServer::Answer{200, R"({"version": "99.0"})"});
        sandbox.customize(QStringLiteral("UpdateCheckAddress"), server.url(QStringLiteral("/version.json")).toString());
    }
    ~UpdateTest() override {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("updateNotice"))
                delete widget;
    }

    int notices() const {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += widget->objectName() == QLatin1String("updateNotice");
        return count;
    }

    // The application's event loop deletes what was deleted later; a test's
    // own event processing does not.
    void requestChecks() {
        emit requester.AutoUpdateCheckRequested();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    SettingsSandbox sandbox;
    TestHttpServer server;
    Requester requester;
    QObject window;
};

TEST_F(UpdateTest, WithAutomaticChecksOffNothingIsArmed) {
    Settings::setCheckForUpdates(false);
    Update::autoCheck(&window, &requester);
    EXPECT_TRUE(window.children().isEmpty());
    requestChecks();
    TestSupport::settle();
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(UpdateTest, EachArmedCheckRunsOnceWhenRequested) {
    Settings::setCheckForUpdates(true);
    Update::autoCheck(&window, &requester);
    Update::autoCheck(&window, &requester);
    TestSupport::settle();
    EXPECT_TRUE(server.requests().isEmpty());
    requestChecks();
    ASSERT_TRUE(TestSupport::waitUntil([this] { return notices() == 2; }, 20s));
    EXPECT_EQ(server.requests().size(), 2);
    requestChecks();
    TestSupport::settle();
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(UpdateTest, ACheckWhoseWindowWentStartsNothing) {
    Settings::setCheckForUpdates(true);
    auto gone = std::make_unique<QObject>();
    Update::autoCheck(gone.get(), &requester);
    gone.reset();
    requestChecks();
    TestSupport::settle();
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(UpdateTest, TheUsersCheckRunsAtOnce) {
    Update::verboseCheck(&window);
    ASSERT_TRUE(TestSupport::waitUntil([this] { return notices() == 1; }, 20s));
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("/version.json")});
}

}  // namespace

#include "UpdateTest.moc"
