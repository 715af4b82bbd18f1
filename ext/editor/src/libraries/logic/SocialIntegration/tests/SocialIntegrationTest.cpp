#include "EventLoop.h"
#include "FakeYoutube.h"
#include "SettingsSandbox.h"

#include <SocialIntegration/SocialIntegration.h>
#include <SocialIntegration/Store.h>

#include <sharelink/YoutubeProtocol.h>

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrlQuery>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <mutex>

using Korvel::Social::RequestResult;
using Korvel::Social::YoutubeProtocol;

namespace {

const std::chrono::seconds BOUND{20};

// Every log line at every level.
class LogLines : public google::LogSink {
public:
    LogLines() : verbosity_(FLAGS_v) {
        FLAGS_v = 9;
        google::AddLogSink(this);
    }
    ~LogLines() override {
        google::RemoveLogSink(this);
        FLAGS_v = verbosity_;
    }
    void send(google::LogSeverity, const char*, const char*, int, const google::LogMessageTime&, const char* message,
              size_t length) override {
        std::lock_guard<std::mutex> lock(mutex);
        text.append(message, length).append("\n");
    }
    std::mutex mutex;
    std::string text;

private:
    int verbosity_;
};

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

    // The files under the folder that hold the text.
    static QStringList filesHolding(const QString& folder, const QByteArray& text) {
        QStringList holding;
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
                holding << file.fileName();
        }
        return holding;
    }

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
    LogLines log;
    YoutubeProtocol* protocol = SocialIntegration::yotubeProtocol();
    QObject context;
    int answers = 0;
    RequestResult signedIn = Korvel::Social::Failure;
    protocol->signIn({}, &context, [&](qint64, RequestResult result) {
        ++answers;
        signedIn = result;
    });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return answers > 0; }, BOUND));
    ASSERT_EQ(signedIn, Korvel::Social::Success);
    const QUrlQuery asked(browser.opened.value(0));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("client_id")), "customized-client");
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded), "upload profile");

    const QString exported = sandbox.makeFile(QStringLiteral("out/movie.mp4"));
    {
        QFile file(exported);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(70000, 'v'));
    }
    RequestResult uploaded = Korvel::Social::Failure;
    answers = 0;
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
    for (const QByteArray secret : {QByteArray("access-token-1"), QByteArray("refresh-token-1"), FakeYoutube::code}) {
        SCOPED_TRACE(secret.toStdString());
        for (const QString& folder : folders)
            EXPECT_TRUE(filesHolding(folder, secret).isEmpty()) << filesHolding(folder, secret).join(' ').toStdString();
        std::lock_guard<std::mutex> lock(log.mutex);
        EXPECT_EQ(log.text.find(secret.toStdString()), std::string::npos) << log.text;
    }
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
