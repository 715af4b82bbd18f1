#include "EventLoop.h"
#include "FakeYoutube.h"
#include "SettingsSandbox.h"
#include "TokenLeaks.h"

#include <SocialIntegration/SocialIntegration.h>
#include <SocialIntegration/Store.h>

#include <sharelink/YoutubeProtocol.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>


using Korvel::Social::RequestResult;
using Korvel::Social::YoutubeProtocol;

namespace {

const std::chrono::seconds BOUND{20};

class SocialIntegrationTest : public ::testing::Test {
protected:
    SocialIntegrationTest() {
        const auto endpoints = service.endpoints();
        const auto info = service.authInfo();
        sandbox.customize(QStringLiteral("YoutubeClientId"), QStringLiteral("customized-client"));
        sandbox.customize(QStringLiteral("YoutubeClientSecret"), info.clientSecret);
        sandbox.customize(QStringLiteral("YoutubeScopes"), QStringLiteral("upload profile"));
        sandbox.customize(QStringLiteral("YoutubeRedirectPort"), QStringLiteral("0"));
        sandbox.customize(QStringLiteral("YoutubeAuthorizationAddress"), endpoints.authorization.toString());
        sandbox.customize(QStringLiteral("YoutubeTokenAddress"), endpoints.token.toString());
        sandbox.customize(QStringLiteral("YoutubeAccountAddress"), endpoints.account.toString());
        sandbox.customize(QStringLiteral("YoutubeUploadAddress"), endpoints.upload.toString());
        sandbox.customize(QStringLiteral("YoutubeVideoAddress"), endpoints.video);
    }
    ~SocialIntegrationTest() override { delete SocialIntegration::yotubeProtocol(); }

    SettingsSandbox sandbox;
    FakeYoutube service;
    Browser browser;
};

TEST_F(SocialIntegrationTest, TheProtocolIsOnePerProcessUntilItIsDestroyed) {
    const QPointer<YoutubeProtocol> first = SocialIntegration::yotubeProtocol();
    ASSERT_TRUE(first);
    EXPECT_EQ(SocialIntegration::yotubeProtocol(), first.data());
    EXPECT_EQ(first->parent(), QCoreApplication::instance());
    delete first.data();
    EXPECT_NE(SocialIntegration::yotubeProtocol(), nullptr);
}

TEST_F(SocialIntegrationTest, SignInAndUploadUseTheCustomizationAndLeaveNoTokenInFilesOrLog) {
    TokenLeaks::LogLines log;
    YoutubeProtocol* protocol = SocialIntegration::yotubeProtocol();
    ASSERT_EQ(TokenLeaks::signIn(*protocol), Korvel::Social::Success);
    const QUrlQuery asked(browser.opened.value(0));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("client_id")), "customized-client");
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded), "upload profile");

    const QString exported = sandbox.makeFile(QStringLiteral("out/movie.mp4"));
    {
        QFile file(exported);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(70000, 'v'));
    }
    QObject context;
    RequestResult uploaded = Korvel::Social::Failure;
    int answers = 0;
    protocol->upload(exported, {{YoutubeProtocol::FIELD_TITLE, QStringLiteral("Trip")}}, &context,
                     [&](qint64, RequestResult result, const QUrl&) {
                         ++answers;
                         uploaded = result;
                     },
                     {});
    ASSERT_TRUE(TestSupport::waitUntil([&] { return answers > 0; }, BOUND));
    EXPECT_EQ(uploaded, Korvel::Social::Success);
    EXPECT_EQ(service.stored.size(), 70000);
    // Settings are written when their stores go.
    delete protocol;
    TestSupport::settle();

    const QString sandboxFolder = QFileInfo(sandbox.globalStoreFile()).absolutePath();
    const QStringList folders{sandboxFolder,
                              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)};
    // The client secret is a customization setting; the tokens and the
    // code are the user's.
    TokenLeaks::expectNoToken(log, folders);
}

TEST(SocialIntegrationStoreTest, WithoutASecretStoreTheValuesLastForTheRun) {
    SocialIntegration::Store store(QStringLiteral("korvel-test/youtube"));
    store.setValue(QStringLiteral("youtube/refreshToken"), QStringLiteral("r\u00e9fresh"));
    EXPECT_EQ(store.value(QStringLiteral("youtube/refreshToken")), QStringLiteral("r\u00e9fresh"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return store.loaded(); }, BOUND));
    EXPECT_EQ(store.value(QStringLiteral("youtube/refreshToken")), QStringLiteral("r\u00e9fresh"))
        << "a value set before the secret store answers is kept";
    EXPECT_EQ(store.value(QStringLiteral("missing"), QStringLiteral("fallback")), "fallback");
    store.setValue(QStringLiteral("youtube/refreshToken"), QString());
    EXPECT_EQ(store.value(QStringLiteral("youtube/refreshToken"), QStringLiteral("none")), "none");
}

}  // namespace
