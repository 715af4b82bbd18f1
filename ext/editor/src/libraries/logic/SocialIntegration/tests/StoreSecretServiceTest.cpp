// The token store against a real Secret Service: gnome-keyring on a
// private D-Bus session bus that the test starts, with an unlocked login
// keyring. The store's read, write and delete jobs, the values set before
// the store answers, sign-out, and no token in the settings, the log or
// any written file.
#include "EventLoop.h"
#include "FakeYoutube.h"
#include "PrivateSessionBus.h"
#include "SettingsSandbox.h"
#include "TokenLeaks.h"

#include <SocialIntegration/SocialIntegration.h>
#include <SocialIntegration/Store.h>

#include <settings/Managers.h>

#include <appshell/ICustomizationManager.h>
#include <sharelink/YoutubeProtocol.h>

#include <qt5keychain/keychain.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusInterface>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusReply>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

const std::chrono::seconds BOUND{20};
const QString REFRESH = QStringLiteral("youtube/refreshToken");
const QString ACCESS = QStringLiteral("youtube/accessToken");

// The session bus and the keyring daemon of the test program, in a folder
// of their own; both end with the program.
class SecretServiceSession : public testing::Environment {
public:
    void SetUp() override {
        bus = std::make_unique<TestSupport::PrivateSessionBus>();
        ASSERT_FALSE(bus->address().isEmpty()) << bus->error().toStdString();
        const QString root = bus->folder();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), root);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
        keyring.setProcessEnvironment(environment);
        keyring.setProgram(QStringLiteral("gnome-keyring-daemon"));
        keyring.setArguments({QStringLiteral("--unlock"), QStringLiteral("--components=secrets"),
                              QStringLiteral("--foreground")});
        keyring.start();
        ASSERT_TRUE(keyring.waitForStarted()) << "gnome-keyring-daemon: " << keyring.errorString().toStdString();
        keyring.write("login keyring password");
        keyring.closeWriteChannel();
        ASSERT_TRUE(TestSupport::waitUntil([] { return loginKeyringIsDefault(); }, BOUND))
            << "the keyring daemon does not offer its login keyring: "
            << keyring.readAllStandardError().toStdString();
    }

    void TearDown() override {
        keyring.terminate();
        if (!keyring.waitForFinished(5000))
            keyring.kill();
        keyring.waitForFinished(5000);
        bus.reset();
    }

    // Where the daemon keeps the keyrings.
    static QString folder() { return instance->bus->folder(); }

    static SecretServiceSession* instance;

private:
    // Asked only once the daemon holds its name: a call before would have
    // the bus start a daemon of its own, without the login keyring.
    static bool loginKeyringIsDefault() {
        const QString name = QStringLiteral("org.freedesktop.secrets");
        if (!QDBusConnection::sessionBus().interface()->isServiceRegistered(name))
            return false;
        QDBusInterface service(name, QStringLiteral("/org/freedesktop/secrets"),
                               QStringLiteral("org.freedesktop.Secret.Service"), QDBusConnection::sessionBus());
        if (!service.isValid())
            return false;
        const QDBusReply<QDBusObjectPath> alias = service.call(QStringLiteral("ReadAlias"), QStringLiteral("default"));
        return alias.isValid() && alias.value().path() != QLatin1String("/");
    }

    std::unique_ptr<TestSupport::PrivateSessionBus> bus;
    QProcess keyring;
};

SecretServiceSession* SecretServiceSession::instance =
    static_cast<SecretServiceSession*>(testing::AddGlobalTestEnvironment(new SecretServiceSession));

// The secret store's entry of a service as the program writes it: its
// values, or nothing when there is no entry.
std::optional<QJsonObject> entryOf(const QString& service) {
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setKey(QStringLiteral("tokens"));
    job->setInsecureFallback(false);
    bool done = false;
    std::optional<QJsonObject> entry;
    QObject::connect(job, &QKeychain::Job::finished, [&](QKeychain::Job*) {
        done = true;
        EXPECT_TRUE(job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound)
            << job->errorString().toStdString();
        if (job->error() == QKeychain::NoError)
            entry = QJsonDocument::fromJson(job->binaryData()).object();
    });
    job->start();
    EXPECT_TRUE(TestSupport::waitUntil([&] { return done; }, BOUND));
    return entry;
}

void writeEntry(const QString& service, const QJsonObject& values) {
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setKey(QStringLiteral("tokens"));
    job->setInsecureFallback(false);
    job->setBinaryData(QJsonDocument(values).toJson(QJsonDocument::Compact));
    bool done = false;
    QObject::connect(job, &QKeychain::Job::finished, [&](QKeychain::Job*) { done = true; });
    job->start();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return done; }, BOUND));
    ASSERT_EQ(job->error(), QKeychain::NoError) << job->errorString().toStdString();
}

// Each test its own entry.
QString serviceOf(const char* test) { return QStringLiteral("korvel-test/") + QLatin1String(test); }

bool holds(const QString& service, const QJsonObject& values) {
    return entryOf(service) == std::optional<QJsonObject>(values);
}

TEST(StoreSecretService, KeepsTheValuesForTheNextRun) {
    const QString service = serviceOf("next-run");
    {
        SocialIntegration::Store store(service);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return store.loaded(); }, BOUND));
        EXPECT_TRUE(store.persistent());
        store.setValue(REFRESH, QStringLiteral("r\u00e9fresh-1"));
        store.setValue(ACCESS, QStringLiteral("access-1"));
        EXPECT_TRUE(TestSupport::waitUntil(
            [&] { return holds(service, {{REFRESH, QStringLiteral("r\u00e9fresh-1")}, {ACCESS, QStringLiteral("access-1")}}); },
            BOUND));
    }
    SocialIntegration::Store next(service);
    EXPECT_EQ(next.value(REFRESH), QString()) << "nothing before the secret store answers";
    ASSERT_TRUE(TestSupport::waitUntil([&] { return next.loaded(); }, BOUND));
    EXPECT_TRUE(next.persistent());
    EXPECT_EQ(next.value(REFRESH), QStringLiteral("r\u00e9fresh-1"));
    EXPECT_EQ(next.value(ACCESS), QStringLiteral("access-1"));
}

TEST(StoreSecretService, ValuesSetBeforeTheStoreAnswersWinAndAreWritten) {
    const QString service = serviceOf("set-early");
    writeEntry(service, {{REFRESH, QStringLiteral("an older one")}, {ACCESS, QStringLiteral("older access")}});
    SocialIntegration::Store store(service);
    store.setValue(REFRESH, QStringLiteral("newer"));
    ASSERT_FALSE(store.loaded()) << "the secret store answers later";
    ASSERT_TRUE(TestSupport::waitUntil([&] { return store.loaded(); }, BOUND));
    EXPECT_EQ(store.value(REFRESH), QStringLiteral("newer"));
    EXPECT_EQ(store.value(ACCESS), QString()) << "the older entry is not mixed in";
    EXPECT_TRUE(TestSupport::waitUntil([&] { return holds(service, {{REFRESH, QStringLiteral("newer")}}); }, BOUND));
}

TEST(StoreSecretService, SignOutDeletesTheEntry) {
    const QString service = serviceOf("sign-out");
    writeEntry(service, {{REFRESH, QStringLiteral("refresh")}, {ACCESS, QStringLiteral("access")}});
    SocialIntegration::Store store(service);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return store.loaded(); }, BOUND));
    FakeYoutube youtube;
    Korvel::Social::YoutubeProtocol protocol(youtube.authInfo());
    protocol.setStore(&store);
    ASSERT_TRUE(protocol.loggedIn());
    protocol.signOut();
    EXPECT_FALSE(protocol.loggedIn());
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !entryOf(service); }, BOUND)) << "the entry is deleted";
}

// The program's own protocol and store: the tokens of a sign-in go to the
// secret store and nowhere else.
TEST(StoreSecretService, TheProgramsTokensReachOnlyTheSecretStore) {
    SettingsSandbox sandbox;
    FakeYoutube youtube;
    Browser browser;
    const auto endpoints = youtube.endpoints();
    const std::pair<const char*, QString> keys[] = {{"YoutubeClientId", youtube.authInfo().clientId},
                                                    {"YoutubeClientSecret", youtube.authInfo().clientSecret},
                                                    {"YoutubeRedirectPort", QStringLiteral("0")},
                                                    {"YoutubeAuthorizationAddress", endpoints.authorization.toString()},
                                                    {"YoutubeTokenAddress", endpoints.token.toString()},
                                                    {"YoutubeAccountAddress", endpoints.account.toString()}};
    for (const auto& [key, value] : keys)
        sandbox.customize(QString::fromLatin1(key), value);
    TokenLeaks::LogLines log;
    auto* protocol = SocialIntegration::yotubeProtocol();
    const auto* store = protocol->findChild<SocialIntegration::Store*>();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return store->loaded(); }, BOUND));
    ASSERT_TRUE(store->persistent());
    ASSERT_EQ(TokenLeaks::signIn(*protocol), Korvel::Social::Success);

    const QString service = QString::fromStdString(Settings::Details::customizationManager()->GetProductSettingsId()) +
                            QStringLiteral("/youtube");
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] {
            return holds(service, {{ACCESS, QStringLiteral("access-token-1")}, {REFRESH, QStringLiteral("refresh-token-1")}});
        },
        BOUND));
    // Settings are written when their stores go.
    delete protocol;
    TestSupport::settle();

    const QStringList folders{QFileInfo(sandbox.globalStoreFile()).absolutePath(),
                              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                              SecretServiceSession::folder()};
    TokenLeaks::expectNoToken(log, folders);
}

}  // namespace
