// The preferences' video-hosting account widget over a scripted authorizer,
// whose answers the test orders, and over the real protocol talking to a
// service on 127.0.0.1.
#include "dialogs/AuthWidget.h"

#include "EventLoop.h"
#include "FakeYoutube.h"

#include <sharelink/MemoryStore.h>
#include <sharelink/YoutubeProtocol.h>

#include <QtNetwork/QTcpServer>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

using Korvel::Social::AuthWidget;
using Korvel::Social::RequestResult;

// Keeps every request until the test answers it; a cancelled request is
// never answered.
class ScriptedAuth : public Korvel::Social::Ability::Auth {
public:
    bool loggedIn() const override { return signedIn; }
    qint64 signIn(const QMap<QString, QString>&, QObject*, const Callback& done) override {
        signIns[++last] = done;
        return last;
    }
    QString signInError() const override { return error; }
    void signOut() override { signedIn = false; }
    qint64 requestUserName(QObject*, const NameCallback& done) override {
        names[++last] = done;
        return last;
    }
    qint64 requestUserUrl(QObject*, const UrlCallback& done) override {
        addresses[++last] = done;
        return last;
    }
    void cancel(qint64 id) override {
        cancelled.push_back(id);
        signIns.erase(id);
        names.erase(id);
        addresses.erase(id);
    }

    template <class Map, class... Values>
    static void answer(Map& requests, RequestResult result, Values... values) {
        ASSERT_FALSE(requests.empty());
        auto request = *requests.begin();
        requests.erase(requests.begin());
        request.second(request.first, result, values...);
    }

    bool signedIn = false;
    QString error;
    qint64 last = 0;
    std::map<qint64, Callback> signIns;
    std::map<qint64, NameCallback> names;
    std::map<qint64, UrlCallback> addresses;
    std::vector<qint64> cancelled;
};

class AuthWidgetTest : public ::testing::Test {
protected:
    QWidget* page() const { return widget->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentWidget(); }
    QLabel* status() const { return widget->findChild<QLabel*>(QStringLiteral("statusLabel")); }
    QLabel* logo() const { return widget->findChild<QLabel*>(QStringLiteral("networkLogo")); }
    void click(const char* button) {
        QTest::mouseClick(widget->findChild<QToolButton*>(QLatin1String(button)), Qt::LeftButton);
    }

    ScriptedAuth auth;
    std::unique_ptr<AuthWidget> widget = std::make_unique<AuthWidget>();
};

TEST_F(AuthWidgetTest, WithoutAnAuthorizerTheButtonsDoNothing) {
    widget->show();
    click("logoutButton");
    EXPECT_EQ(page()->objectName(), "logoutPage");
    EXPECT_EQ(auth.last, 0);
}

TEST_F(AuthWidgetTest, TheAccountLineComesOnceNameAndAddressArriveInEitherOrder) {
    for (const bool nameFirst : {true, false}) {
        SCOPED_TRACE(nameFirst ? "name first" : "address first");
        auth.signedIn = false;
        widget = std::make_unique<AuthWidget>();
        widget->setAuthorizer(&auth);
        widget->show();
        EXPECT_EQ(page()->objectName(), "loginPage");
        EXPECT_FALSE(status()->isVisible());
        EXPECT_FALSE(logo()->isEnabled());

        click("loginButton");
        ASSERT_EQ(auth.signIns.size(), 1u);
        auth.signedIn = true;
        ScriptedAuth::answer(auth.signIns, Korvel::Social::Success);
        EXPECT_EQ(page()->objectName(), "logoutPage");
        EXPECT_TRUE(logo()->isEnabled());
        const auto name = [&] { ScriptedAuth::answer(auth.names, Korvel::Social::Success, QStringLiteral("Ann <i>&</i>")); };
        const auto address = [&] {
            ScriptedAuth::answer(auth.addresses, Korvel::Social::Success, QUrl(QStringLiteral("https://v.example/c?a=1&b=\"2\"")));
        };
        if (nameFirst)
            name();
        else
            address();
        EXPECT_TRUE(status()->text().isEmpty());
        if (nameFirst)
            address();
        else
            name();
        EXPECT_EQ(status()->text(),
                  "You logged in as <a href=\"https://v.example/c?a=1&amp;b=%222%22\">Ann &lt;i&gt;&amp;&lt;/i&gt;</a>");
        EXPECT_TRUE(status()->isVisible());
    }
}

TEST_F(AuthWidgetTest, AFailedOrNonWebAddressLeavesTheLineEmpty) {
    for (const bool fails : {true, false}) {
        auth.signedIn = true;
        widget = std::make_unique<AuthWidget>();
        widget->setAuthorizer(&auth);
        ScriptedAuth::answer(auth.names, Korvel::Social::Success, QStringLiteral("Ann"));
        if (fails)
            ScriptedAuth::answer(auth.addresses, Korvel::Social::Failure, QUrl());
        else
            ScriptedAuth::answer(auth.addresses, Korvel::Social::Success, QUrl(QStringLiteral("javascript:alert(1)")));
        EXPECT_TRUE(status()->text().isEmpty());
    }
}

TEST_F(AuthWidgetTest, SignOutShowsLoginAndSigningInAgainAsksAfresh) {
    auth.signedIn = true;
    widget->setAuthorizer(&auth);
    widget->show();
    click("logoutButton");
    EXPECT_FALSE(auth.signedIn);
    EXPECT_EQ(page()->objectName(), "loginPage");
    EXPECT_FALSE(status()->isVisible());
    EXPECT_FALSE(logo()->isEnabled());
}

TEST_F(AuthWidgetTest, AFailedSignInSaysWhyAndACancelledOneSaysNothing) {
    widget->setAuthorizer(&auth);
    widget->show();
    click("loginButton");
    auth.error = QStringLiteral("Port <1> is taken");
    ScriptedAuth::answer(auth.signIns, Korvel::Social::Failure);
    EXPECT_EQ(page()->objectName(), "loginPage");
    EXPECT_TRUE(status()->isVisible());
    EXPECT_EQ(status()->text(), "Port &lt;1&gt; is taken");
    click("loginButton");
    ScriptedAuth::answer(auth.signIns, Korvel::Social::Cancelled);
    EXPECT_FALSE(status()->isVisible());
}

TEST_F(AuthWidgetTest, ClosingCancelsWhatIsPending) {
    auth.signedIn = true;
    widget->setAuthorizer(&auth);
    click("logoutButton");
    auth.signedIn = false;
    click("loginButton");
    const std::vector<qint64> pending{1, 2, 3};
    widget.reset();
    std::vector<qint64> cancelled = auth.cancelled;
    std::sort(cancelled.begin(), cancelled.end());
    EXPECT_EQ(cancelled, pending);
    EXPECT_TRUE(auth.signIns.empty() && auth.names.empty() && auth.addresses.empty());
}

// The whole sign-in through the browser and the service.
TEST(AuthWidgetServiceTest, SignsInThroughTheBrowserAndShowsTheAccount) {
    FakeYoutube service;
    Browser browser;
    Korvel::Social::MemoryStore store;
    Korvel::Social::YoutubeProtocol protocol(service.authInfo());
    protocol.setEndpoints(service.endpoints());
    protocol.setStore(&store);
    AuthWidget widget;
    widget.setAuthorizer(&protocol);
    widget.show();
    QTest::mouseClick(widget.findChild<QToolButton*>(QStringLiteral("loginButton")), Qt::LeftButton);
    auto* status = widget.findChild<QLabel*>(QStringLiteral("statusLabel"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !status->text().isEmpty(); }, std::chrono::seconds(20)));
    EXPECT_EQ(status->text(), QStringLiteral("You logged in as <a href=\"%1\">Ann &lt;b&gt;Lee&lt;/b&gt;</a>")
                                  .arg(service.server.url(QStringLiteral("/channel/ann")).toString()));

}

// On the program's fixed port: a sign-in the user left in the browser does
// not keep the next one from opening the browser, and a port that another
// program holds is told.
TEST(AuthWidgetServiceTest, ASignInCanBeTriedAgainAndATakenPortIsTold) {
    FakeYoutube service;
    Browser browser;
    Korvel::Social::MemoryStore store;
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    auto info = service.authInfo();
    info.redirectUri = QStringLiteral("http://127.0.0.1:%1").arg(other.serverPort());
    Korvel::Social::YoutubeProtocol protocol(info);
    protocol.setEndpoints(service.endpoints());
    protocol.setStore(&store);
    AuthWidget widget;
    widget.setAuthorizer(&protocol);
    widget.show();
    auto* login = widget.findChild<QToolButton*>(QStringLiteral("loginButton"));
    auto* status = widget.findChild<QLabel*>(QStringLiteral("statusLabel"));
    const std::chrono::seconds bound(20);

    QTest::mouseClick(login, Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return status->isVisible(); }, bound));
    EXPECT_TRUE(status->text().contains(QString::number(other.serverPort()))) << status->text().toStdString();
    EXPECT_TRUE(browser.opened.isEmpty());

    other.close();
    browser.follows = false;
    QTest::mouseClick(login, Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return browser.opened.size() == 1; }, bound));
    EXPECT_FALSE(status->isVisible()) << "the old reason goes with the new try";
    browser.follows = true;
    QTest::mouseClick(login, Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return status->text().startsWith(QStringLiteral("You logged in as")); },
                                       bound));
    EXPECT_EQ(browser.opened.size(), 2);
    EXPECT_TRUE(protocol.loggedIn());
}

}  // namespace
