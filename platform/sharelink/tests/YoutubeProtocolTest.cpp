#include "EventLoop.h"
#include "FakeYoutube.h"

#include <sharelink/MemoryStore.h>
#include <sharelink/YoutubeProtocol.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrlQuery>
#include <QtGui/QPixmap>
#include <QtNetwork/QTcpServer>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

using Korvel::Social::MemoryStore;
using Korvel::Social::RequestResult;
using Korvel::Social::YoutubeProtocol;

namespace {

const std::chrono::seconds BOUND{20};

// One answer of a request: how often it came and what it said.
template <class Payload>
struct Answers {
    int count = 0;
    RequestResult result = Korvel::Social::Failure;
    Payload payload{};
    bool arrived() const { return count > 0; }
};

class YoutubeProtocolTest : public ::testing::Test {
protected:
    YoutubeProtocolTest() : protocol(service.authInfo()) {
        protocol.setEndpoints(service.endpoints());
        protocol.setStore(&store);
        protocol.setChunkSize(256 * 1024);
    }

    RequestResult signIn() {
        Answers<int> answers;
        protocol.signIn({}, &context, [&](qint64, RequestResult result) {
            ++answers.count;
            answers.result = result;
        });
        EXPECT_TRUE(TestSupport::waitUntil([&] { return answers.arrived(); }, BOUND));
        TestSupport::settle();
        EXPECT_EQ(answers.count, 1);
        return answers.result;
    }

    Answers<QString> userName() {
        Answers<QString> answers;
        protocol.requestUserName(&context, [&](qint64, RequestResult result, const QString& name) {
            ++answers.count;
            answers.result = result;
            answers.payload = name;
        });
        EXPECT_TRUE(TestSupport::waitUntil([&] { return answers.arrived(); }, BOUND));
        return answers;
    }

    // A file of random bytes.
    QString exported(int size) {
        QByteArray data(size, Qt::Uninitialized);
        for (char& byte : data)
            byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
        const QString path = folder.filePath(QStringLiteral("movie.mp4"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        content = data;
        return path;
    }

    struct Upload {
        qint64 id = -1;
        Answers<QUrl> answers;
        QList<int> progress;
    };

    std::unique_ptr<Upload> upload(const QString& path, const QMap<QString, QString>& fields = {}) {
        auto run = std::make_unique<Upload>();
        Upload* state = run.get();
        run->id = protocol.upload(
            path, fields, &context,
            [state](qint64, RequestResult result, const QUrl& video) {
                ++state->answers.count;
                state->answers.result = result;
                state->answers.payload = video;
            },
            [state](qint64, int percent) { state->progress << percent; });
        return run;
    }

    bool finished(Upload& run) {
        const bool done = TestSupport::waitUntil([&] { return run.answers.arrived(); }, BOUND);
        TestSupport::settle();
        return done;
    }

    FakeYoutube service;
    Browser browser;
    MemoryStore store;
    QObject context;
    YoutubeProtocol protocol;
    QTemporaryDir folder;
    QByteArray content;
};

TEST_F(YoutubeProtocolTest, SignsInThroughTheBrowserWithPkceAndKeepsTheTokensInTheStore) {
    EXPECT_FALSE(protocol.loggedIn());
    ASSERT_EQ(signIn(), Korvel::Social::Success);
    EXPECT_TRUE(protocol.loggedIn());

    ASSERT_EQ(browser.opened.size(), 1);
    const QUrlQuery asked(browser.opened.front());
    const auto item = [&](const char* name) { return asked.queryItemValue(QLatin1String(name), QUrl::FullyDecoded); };
    EXPECT_EQ(item("response_type"), "code");
    EXPECT_EQ(item("client_id"), "client-id-x");
    EXPECT_EQ(item("scope"), "scope-a scope-b");
    EXPECT_EQ(item("code_challenge_method"), "S256");
    EXPECT_FALSE(item("state").isEmpty());
    const QUrl redirect(item("redirect_uri"));
    EXPECT_EQ(redirect.scheme(), "http");
    EXPECT_EQ(redirect.host(), "127.0.0.1");
    EXPECT_GT(redirect.port(), 0);
    // The sign-in may answer before the browser has read the page that tells it so.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return browser.lastStatus == 200; }, BOUND))
        << "the browser is told the sign-in is complete, got " << browser.lastStatus;

    // The token request proves the code with the verifier of the challenge.
    const auto tokenRequests = service.received(QStringLiteral("/token"));
    ASSERT_EQ(tokenRequests.size(), 1);
    const QUrlQuery form(QString::fromUtf8(tokenRequests.front().body));
    const QByteArray verifier = form.queryItemValue(QStringLiteral("code_verifier"), QUrl::FullyDecoded).toLatin1();
    EXPECT_GE(verifier.size(), 43);
    EXPECT_EQ(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                  .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals),
              item("code_challenge").toLatin1());
    EXPECT_EQ(form.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded), redirect.toString());
    EXPECT_EQ(store.value(QStringLiteral("youtube/accessToken")), "access-token-1");
    EXPECT_EQ(store.value(QStringLiteral("youtube/refreshToken")), "refresh-token-1");
}

TEST_F(YoutubeProtocolTest, AnAnswerWithAWrongStateIsRefusedBeforeAnyTokenRequest) {
    service.forgedState = QStringLiteral("forged");
    EXPECT_EQ(signIn(), Korvel::Social::Failure);
    EXPECT_FALSE(protocol.loggedIn());
    EXPECT_EQ(service.requestsTo(QStringLiteral("/token")), 0);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return browser.lastStatus == 400; }, BOUND)) << browser.lastStatus;
}

TEST_F(YoutubeProtocolTest, ARedirectOffThisMachineIsRefusedWithoutOpeningTheBrowser) {
    for (const char* redirect : {"http://192.0.2.1:0", "https://127.0.0.1:0", "http://example.org:57256", "no address"}) {
        SCOPED_TRACE(redirect);
        auto info = service.authInfo();
        info.redirectUri = QString::fromLatin1(redirect);
        YoutubeProtocol other(info);
        other.setEndpoints(service.endpoints());
        Answers<int> answers;
        other.signIn({}, &context, [&](qint64, RequestResult result) {
            ++answers.count;
            answers.result = result;
        });
        EXPECT_EQ(answers.count, 0) << "answers never come inside the call";
        ASSERT_TRUE(TestSupport::waitUntil([&] { return answers.arrived(); }, BOUND));
        EXPECT_EQ(answers.result, Korvel::Social::Failure);
    }
    EXPECT_TRUE(browser.opened.isEmpty());
}

// A port that no program holds just now.
quint16 freePort() {
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    return probe.serverPort();
}

// The sign-in of a protocol that listens on a fixed port, as the program's does.
class FixedPortSignIn : public YoutubeProtocolTest {
protected:
    FixedPortSignIn() : port(freePort()), fixed(infoOn(port)) {
        fixed.setEndpoints(service.endpoints());
        fixed.setStore(&store);
    }

    Korvel::Social::OAuth2::AuthInfo infoOn(quint16 on) const {
        auto info = service.authInfo();
        info.redirectUri = QStringLiteral("http://127.0.0.1:%1").arg(on);
        return info;
    }

    Answers<int>* start() {
        auto* answers = &runs.emplace_back();
        fixed.signIn({}, &context, [answers](qint64, RequestResult result) {
            ++answers->count;
            answers->result = result;
        });
        return answers;
    }

    quint16 port;
    YoutubeProtocol fixed;
    std::deque<Answers<int>> runs;
};

TEST_F(FixedPortSignIn, ASignInLeftInTheBrowserIsCancelledByTheNextWhichSignsIn) {
    browser.follows = false;
    Answers<int>* abandoned = start();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return browser.opened.size() == 1; }, BOUND));
    browser.follows = true;
    Answers<int>* again = start();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return again->arrived(); }, BOUND));
    TestSupport::settle();
    EXPECT_EQ(abandoned->count, 1);
    EXPECT_EQ(abandoned->result, Korvel::Social::Cancelled);
    EXPECT_EQ(again->count, 1);
    EXPECT_EQ(again->result, Korvel::Social::Success);
    EXPECT_EQ(browser.opened.size(), 2) << "the second sign-in opens the browser too";
    EXPECT_EQ(QUrl(QUrlQuery(browser.opened.back()).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)).port(),
              port);
    EXPECT_TRUE(fixed.loggedIn());
    EXPECT_TRUE(fixed.signInError().isEmpty());
}

TEST_F(FixedPortSignIn, ASignInTheBrowserDoesNotAnswerTimesOutAndGivesUpThePort) {
    browser.follows = false;
    fixed.setSignInTimeout(200);
    Answers<int>* run = start();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return run->arrived(); }, BOUND));
    EXPECT_EQ(run->result, Korvel::Social::Failure);
    EXPECT_EQ(fixed.signInError(), "The sign-in was not completed in the browser in time.");
    EXPECT_FALSE(fixed.loggedIn());
    QTcpServer later;
    EXPECT_TRUE(later.listen(QHostAddress::LocalHost, port)) << "the port is free again";
}

TEST_F(FixedPortSignIn, APortTakenByAnotherProgramFailsWithTheReasonAndNoBrowser) {
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, port));
    Answers<int>* run = start();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return run->arrived(); }, BOUND));
    EXPECT_EQ(run->result, Korvel::Social::Failure);
    EXPECT_EQ(fixed.signInError(), QStringLiteral("The sign-in can not wait for the browser: port %1 of this computer "
                                                  "is in use by another program.")
                                       .arg(port));
    EXPECT_TRUE(browser.opened.isEmpty());
    other.close();
    browser.follows = true;
    Answers<int>* next = start();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return next->arrived(); }, BOUND));
    EXPECT_EQ(next->result, Korvel::Social::Success) << "once the port is free";
    EXPECT_TRUE(fixed.signInError().isEmpty());
}

TEST_F(YoutubeProtocolTest, AnExpiredTokenIsRefreshedOnceAndTheRequestRepeated) {
    ASSERT_EQ(signIn(), Korvel::Social::Success);
    service.expireAccess();
    const auto name = userName();
    EXPECT_EQ(name.result, Korvel::Social::Success);
    EXPECT_EQ(name.payload, "Ann <b>Lee</b>");
    EXPECT_EQ(service.refreshes(), 1);
    EXPECT_EQ(service.requestsTo(QStringLiteral("/account")), 2);
    EXPECT_EQ(store.value(QStringLiteral("youtube/accessToken")), "access-token-2");
}

TEST_F(YoutubeProtocolTest, ARefusedRefreshFailsAfterOneTryAndSignsOut) {
    ASSERT_EQ(signIn(), Korvel::Social::Success);
    service.expireAccess();
    service.refuseRefresh = true;
    EXPECT_EQ(userName().result, Korvel::Social::Failure);
    EXPECT_EQ(service.refreshes(), 1);
    EXPECT_EQ(service.requestsTo(QStringLiteral("/account")), 1);
    EXPECT_FALSE(protocol.loggedIn());
}

TEST_F(YoutubeProtocolTest, SignOutRemovesTheTokensFromTheStore) {
    ASSERT_EQ(signIn(), Korvel::Social::Success);
    protocol.signOut();
    EXPECT_FALSE(protocol.loggedIn());
    EXPECT_TRUE(store.value(QStringLiteral("youtube/accessToken")).isEmpty());
    EXPECT_TRUE(store.value(QStringLiteral("youtube/refreshToken")).isEmpty());
}

TEST_F(YoutubeProtocolTest, TheAccountAddressIsTakenOnlyAsAWebAddress) {
    ASSERT_EQ(signIn(), Korvel::Social::Success);
    const std::pair<const char*, RequestResult> cases[] = {{"https://video.example/c/ann", Korvel::Social::Success},
                                                           {"javascript:alert(1)", Korvel::Social::Failure},
                                                           {"file:///etc/passwd", Korvel::Social::Failure},
                                                           {"", Korvel::Social::Failure}};
    for (const auto& [link, expected] : cases) {
        SCOPED_TRACE(link);
        service.account[QStringLiteral("link")] = QString::fromLatin1(link);
        Answers<QUrl> answers;
        protocol.requestUserUrl(&context, [&](qint64, RequestResult result, const QUrl& address) {
            ++answers.count;
            answers.result = result;
            answers.payload = address;
        });
        ASSERT_TRUE(TestSupport::waitUntil([&] { return answers.arrived(); }, BOUND));
        EXPECT_EQ(answers.result, expected);
        EXPECT_EQ(answers.payload.toString(), expected == Korvel::Social::Success ? QString::fromLatin1(link) : QString());
    }
}

TEST_F(YoutubeProtocolTest, ThePictureComesWithoutTheToken) {
    ASSERT_EQ(signIn(), Korvel::Social::Success);
    Answers<QPixmap> answers;
    protocol.requestUserPicture(&context, [&](qint64, RequestResult result, const QPixmap& picture) {
        ++answers.count;
        answers.result = result;
        answers.payload = picture;
    });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return answers.arrived(); }, BOUND));
    EXPECT_EQ(answers.result, Korvel::Social::Success);
    EXPECT_EQ(answers.payload.size(), QSize(32, 24));
    const auto pictures = service.received(QStringLiteral("/picture"));
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_FALSE(pictures.front().headers.contains("authorization"));
}

TEST_F(YoutubeProtocolTest, UploadSendsTheFileByteIdenticalWithItsFieldsInChunks) {
    ASSERT_EQ(signIn(), Korvel::Social::Success);
    const QString path = exported(600 * 1024 + 17);
    const QMap<QString, QString> fields{{YoutubeProtocol::FIELD_TITLE, QStringLiteral("Trip \"North\"")},
                                        {YoutubeProtocol::FIELD_DESCRIPTION, QStringLiteral("Line 1\nLine 2")},
                                        {YoutubeProtocol::FIELD_TAGS, QStringLiteral("korvel, reelmont ,")},
                                        {YoutubeProtocol::FIELD_CATEGORY_ID, QStringLiteral("19")},
                                        {YoutubeProtocol::FIELD_PRIVACY, QStringLiteral("unlisted")}};
    auto run = upload(path, fields);
    ASSERT_GT(run->id, 0);
    ASSERT_TRUE(finished(*run));
    EXPECT_EQ(run->answers.count, 1);
    EXPECT_EQ(run->answers.result, Korvel::Social::Success);
    EXPECT_EQ(run->answers.payload, QUrl(service.server.url(QStringLiteral("/watch")).toString() + "?v=vid%2F42"));
    EXPECT_TRUE(service.stored == content) << "stored " << service.stored.size() << " of " << content.size();

    const QJsonObject snippet = service.metadata.value(QStringLiteral("snippet")).toObject();
    EXPECT_EQ(snippet.value(QStringLiteral("title")).toString(), "Trip \"North\"");
    EXPECT_EQ(snippet.value(QStringLiteral("description")).toString(), "Line 1\nLine 2");
    EXPECT_EQ(snippet.value(QStringLiteral("tags")).toArray(), QJsonArray({"korvel", "reelmont"}));
    EXPECT_EQ(snippet.value(QStringLiteral("categoryId")).toString(), "19");
    EXPECT_EQ(service.metadata.value(QStringLiteral("status")).toObject().value(QStringLiteral("privacyStatus")),
              "unlisted");
    const auto initiate = service.received(QStringLiteral("/upload")).front();
    EXPECT_EQ(initiate.headers.value("x-upload-content-length"), QByteArray::number(content.size()));
    EXPECT_EQ(initiate.headers.value("x-upload-content-type"), "video/mp4");

    QList<QByteArray> ranges;
    for (const auto& request : service.received(QStringLiteral("/session")))
        ranges << request.headers.value("content-range");
    EXPECT_EQ(ranges, (QList<QByteArray>{"bytes 0-262143/614417", "bytes 262144-524287/614417",
                                         "bytes 524288-614416/614417"}));
    ASSERT_FALSE(run->progress.isEmpty());
    EXPECT_TRUE(std::is_sorted(run->progress.begin(), run->progress.end()));
    EXPECT_EQ(run->progress.back(), 100);
}

TEST_F(YoutubeProtocolTest, AnInterruptedChunkResumesFromTheServersRange) {
    ASSERT_EQ(signIn(), Korvel::Social::Success);
    // The network layer sends a cut request once more by itself before
    // the protocol sees the interruption.
    service.cutChunk = {100000, 2};
    auto run = upload(exported(300 * 1024));
    ASSERT_TRUE(finished(*run));
    EXPECT_EQ(run->answers.result, Korvel::Social::Success);
    EXPECT_TRUE(service.stored == content);
    QList<QByteArray> ranges;
    for (const auto& request : service.received(QStringLiteral("/session")))
        ranges << request.headers.value("content-range");
    ASSERT_GE(ranges.size(), 3);
    EXPECT_EQ(ranges.front(), "bytes 0-262143/307200");
    EXPECT_EQ(ranges[ranges.size() - 2], "bytes */307200");
    EXPECT_EQ(ranges.back(), "bytes 100000-307199/307200");
}

TEST_F(YoutubeProtocolTest, AnExpiredTokenDuringTheUploadIsRefreshedOnce) {
    ASSERT_EQ(signIn(), Korvel::Social::Success);
    service.expireAccess();
    auto run = upload(exported(1000));
    ASSERT_TRUE(finished(*run));
    EXPECT_EQ(run->answers.result, Korvel::Social::Success);
    EXPECT_EQ(service.refreshes(), 1);
    EXPECT_TRUE(service.stored == content);
}

TEST_F(YoutubeProtocolTest, AServerErrorEndsTheUploadInFailureAndKeepsTheFile) {
    ASSERT_EQ(signIn(), Korvel::Social::Success);
    service.failChunksWith = 503;
    const QString path = exported(5000);
    auto run = upload(path);
    ASSERT_TRUE(finished(*run));
    EXPECT_EQ(run->answers.count, 1);
    EXPECT_EQ(run->answers.result, Korvel::Social::Failure);
    EXPECT_TRUE(run->answers.payload.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == content);
}

TEST_F(YoutubeProtocolTest, CancelStopsTheUploadAndAnswersOnce) {
    ASSERT_EQ(signIn(), Korvel::Social::Success);
    service.stallChunks = true;
    auto run = upload(exported(5000));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return service.server.held(QStringLiteral("/session")) == 1; }, BOUND));
    protocol.cancel(run->id);
    protocol.cancel(run->id);
    EXPECT_EQ(run->answers.count, 0) << "the answer is posted, not given inside cancel";
    ASSERT_TRUE(finished(*run));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return service.server.closedWhileHeld() == 1; }, BOUND));
    EXPECT_EQ(run->answers.count, 1);
    EXPECT_EQ(run->answers.result, Korvel::Social::Cancelled);
}

TEST_F(YoutubeProtocolTest, NoUploadStartsWithoutSignInOrFile) {
    EXPECT_EQ(upload(exported(100))->id, -1);
    ASSERT_EQ(signIn(), Korvel::Social::Success);
    EXPECT_EQ(upload(folder.filePath(QStringLiteral("missing.mp4")))->id, -1);
    EXPECT_EQ(service.requestsTo(QStringLiteral("/upload")), 0);
}

TEST_F(YoutubeProtocolTest, NoAnswerReachesAGoneRequester) {
    ASSERT_EQ(signIn(), Korvel::Social::Success);
    int calls = 0;
    auto requester = std::make_unique<QObject>();
    protocol.requestUserName(requester.get(), [&](qint64, RequestResult, const QString&) { ++calls; });
    requester.reset();
    // A request whose answer is due at once: its context goes before delivery.
    auto late = std::make_unique<QObject>();
    const qint64 id = protocol.requestUserName(late.get(), [&](qint64, RequestResult, const QString&) { ++calls; });
    protocol.cancel(id);
    late.reset();
    const auto name = userName();
    EXPECT_EQ(name.result, Korvel::Social::Success);
    TestSupport::settle();
    EXPECT_EQ(calls, 0);
}

TEST_F(YoutubeProtocolTest, PendingRequestsAnswerCancelledWhenTheProtocolGoes) {
    ASSERT_EQ(signIn(), Korvel::Social::Success);
    service.stallChunks = true;
    auto other = std::make_unique<YoutubeProtocol>(service.authInfo());
    other->setEndpoints(service.endpoints());
    other->setStore(&store);
    Answers<QUrl> answers;
    const QString path = exported(100);
    other->upload(path, {}, &context, [&](qint64, RequestResult result, const QUrl&) {
        ++answers.count;
        answers.result = result;
    }, {});
    ASSERT_TRUE(TestSupport::waitUntil([&] { return service.server.held(QStringLiteral("/session")) == 1; }, BOUND));
    other.reset();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return answers.arrived(); }, BOUND));
    TestSupport::settle();
    EXPECT_EQ(answers.count, 1);
    EXPECT_EQ(answers.result, Korvel::Social::Cancelled);
}

}  // namespace
