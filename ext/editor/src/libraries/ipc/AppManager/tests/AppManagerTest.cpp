#include <AppManager/AppManager.h>

#include "SuiteSandbox.h"

#include <appshell/CustomizationManager.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Korvel::App;
using AppManager::AppID;

namespace {

QString withApp(const QString& connectId, const QString& appId) {
    ProductAppID pid(connectId);
    pid.SetAppID(appId);
    return pid.GetText();
}

}  // namespace

TEST(AppManagerTest, ProcessNamesAndModuleArguments) {
    struct Row {
        int id;
        const char* name;
        const char* module;
    };
    for (const Row& row : {Row{0, "pelmora", ""}, Row{1, "tessivo", "-T=Tessivo"}, Row{2, "brandel", "-T=Brandel"},
                           Row{3, "quorrin", ""}, Row{4, "Korvel Reelmont 5", ""}, Row{7, "", ""}}) {
        EXPECT_EQ(AppManager::GetProcessName(AppID(row.id)), QString::fromUtf8(row.name)) << row.id;
        EXPECT_EQ(AppManager::GetModuleTypeCmdPrm(AppID(row.id)), QString::fromUtf8(row.module)) << row.id;
    }
}

TEST(AppManagerTest, StartsDetachedWithModuleArgumentsInTheFolder) {
    SuiteSandbox suite;
    struct Row {
        AppID id;
        QStringList arguments;
        QStringList expected;
    };
    const QStringList given = {QStringLiteral("--source"), QStringLiteral("Reelmont")};
    for (const Row& row : {Row{AppManager::VideoCapture, given, {"-T=Tessivo", "--source", "Reelmont"}},
                           Row{AppManager::ScreenRecorder, given, {"--source", "Reelmont"}},
                           Row{AppManager::AudioCapture, {}, {"-T=Brandel"}},
                           Row{AppManager::CaptureStudio, {}, {}}}) {
        const QString folder = suite.install(row.id, QStringLiteral("x%1").arg(int(row.id)));
        ASSERT_TRUE(AppManager::RunProcess(row.id, Korvel::ioPath(folder.toStdString()), row.arguments));
        const QStringList recorded = suite.waitForStart();
        EXPECT_EQ(recorded, row.expected + QStringList{QStringLiteral("cwd ") + folder}) << int(row.id);
    }
    EXPECT_FALSE(AppManager::RunProcess(AppID(7), Korvel::ioPath(suite.recordFolder().toStdString()), {}));
    // Outside every folder the program is looked for on the search path, where there is none.
    EXPECT_FALSE(AppManager::RunProcess(AppManager::VideoCapture));
}

TEST(AppManagerTest, RunningTestNeedsTheModuleArgument) {
    SuiteSandbox suite;
    const QString folder = suite.install(AppManager::VideoCapture, QStringLiteral("running"));
    EXPECT_FALSE(AppManager::IsProcessRunning(AppManager::VideoCapture));
    QProcess plain;
    plain.start(QDir(folder).filePath(QStringLiteral("tessivo")), {QStringLiteral("--other")});
    ASSERT_TRUE(plain.waitForStarted());
    suite.waitForStart();
    EXPECT_FALSE(AppManager::IsProcessRunning(AppManager::VideoCapture));
    QProcess module;
    module.start(QDir(folder).filePath(QStringLiteral("tessivo")), {QStringLiteral("-T=Tessivo")});
    ASSERT_TRUE(module.waitForStarted());
    suite.waitForStart();
    EXPECT_TRUE(AppManager::IsProcessRunning(AppManager::VideoCapture));
    EXPECT_FALSE(AppManager::IsProcessRunning(AppID(7)));
    module.kill();
    module.waitForFinished();
    plain.kill();
    plain.waitForFinished();
    EXPECT_FALSE(AppManager::IsProcessRunning(AppManager::VideoCapture));
}

TEST(AppManagerTest, ConnectIds) {
    SuiteSandbox suite;
    const QString own = suite.ownConnectId();
    const ProductAppID ownId(own);
    EXPECT_TRUE(ownId.IsValid());
    EXPECT_EQ(ownId.GetAppID(), QStringLiteral("reelmont"));
    EXPECT_EQ(ownId.GetProductId(), QStringLiteral("Reelmont"));
    // Version 5.1: the unset third number counts as 0.
    EXPECT_EQ(ownId.GetVersion().ToString(), QStringLiteral("5.1.0.-1"));
    EXPECT_EQ(suite.connectIdOf(AppManager::VideoCapture), withApp(own, QStringLiteral("tessivo")));
    EXPECT_EQ(suite.connectIdOf(AppManager::AudioCapture), withApp(own, QString()));

    struct Row {
        QString connectId;
        int expected;  // -1: throws
        const char* error;
    };
    const QString other = QStringLiteral("Else|Other|1.0.0.0|");
    for (const Row& row : {Row{withApp(own, "tessivo"), 1, ""}, Row{withApp(own, "vessaro"), 0, ""},
                           Row{withApp(other, "reelmont"), 4, ""},
                           Row{withApp(own, "brandel"), -1, "Unknown AppID. Check global AppID-list."},
                           Row{withApp(own, ""), -1, "Empty AppID in ProductAppID."},
                           Row{QStringLiteral("no identity"), -1, "Empty AppID in ProductAppID."}}) {
        if (row.expected >= 0) {
            EXPECT_EQ(int(AppManager::GetAppIdFromConnectID(row.connectId)), row.expected) << row.connectId.toStdString();
            continue;
        }
        try {
            AppManager::GetAppIdFromConnectID(row.connectId);
            ADD_FAILURE() << "no error for " << row.connectId.toStdString();
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), row.error);
        }
    }

    EXPECT_TRUE(AppManager::IsVaildAppId(AppManager::ScreenRecorder, withApp(other, "vessaro")));
    EXPECT_FALSE(AppManager::IsVaildAppId(AppManager::ScreenRecorder, withApp(own, "tessivo")));
    EXPECT_FALSE(AppManager::IsVaildAppId(AppManager::AudioCapture, withApp(own, "")));
    EXPECT_FALSE(AppManager::IsVaildAppId(AppID(7), own));
}

TEST(AppManagerTest, ConnectionAllowed) {
    SuiteSandbox suite;
    const QString own = suite.ownConnectId();
    const QString foreign = QStringLiteral("Else|Other|1.0.0.0|tessivo");
    const QString registered = QStringLiteral("Else|Registered|2.0.0.0|vessaro");
    suite.registerInstallation(QStringLiteral("Else|Registered|9.0.0.0|vessaro"), QStringLiteral("/nowhere"));
    struct Row {
        QString first;
        QString second;
        bool allowed;
    };
    for (const Row& row : {Row{withApp(own, "tessivo"), own, true}, Row{foreign, own, false},
                           Row{registered, QStringLiteral("junk"), true},
                           Row{QStringLiteral("Korvel|Reelmont|-1.0.0.0|tessivo"), own, false},
                           Row{QStringLiteral("Korvel||5.0.0.0|tessivo"), own, false},
                           Row{QStringLiteral("Korvel|Reelmont|5.-2.0.0|tessivo"), own, false},
                           Row{withApp(own, "tessivo"), QStringLiteral("junk"), false}}) {
        EXPECT_EQ(AppManager::IsConnectionAllowed(row.first, row.second), row.allowed)
            << row.first.toStdString() << " / " << row.second.toStdString();
    }
}

TEST(AppManagerTest, Installations) {
    SuiteSandbox suite;
    const QString own = suite.ownConnectId();
    const QString ownFolder = QCoreApplication::applicationDirPath();

    // Without "ProductList" only the own folder is offered.
    auto ordered = AppManager::GetOrderedListAppInfo(AppManager::VideoCapture, suite.customization(), nullptr);
    ASSERT_EQ(ordered.size(), 1);
    EXPECT_EQ(ordered[0].first.GetText(), withApp(own, "tessivo"));
    EXPECT_EQ(QString::fromStdString(ordered[0].second.string()), ownFolder);

    suite.registerInstallation(QStringLiteral("Korvel|Reelmont|4.0.0.0|tessivo"), QStringLiteral("/opt/a"));
    suite.registerInstallation(QStringLiteral("Korvel|Reelmont|6.0.0.0|tessivo"), QStringLiteral("/opt/b"));
    suite.registerInstallation(QStringLiteral("Korvel|Reelmont|4.0.0.0|vessaro"), QStringLiteral("/opt/c"));
    suite.registerInstallation(own, QStringLiteral("/opt/self"));

    const auto all = AppManager::GetListAppInfo();
    EXPECT_EQ(all.size(), 4);
    const auto capture = AppManager::GetListAppInfo(AppManager::VideoCapture, suite.customization());
    ASSERT_EQ(capture.size(), 2);
    EXPECT_EQ(capture[0].second.string(), "/opt/a");
    EXPECT_EQ(capture[1].second.string(), "/opt/b");
    EXPECT_EQ(AppManager::GetListAppInfo(AppManager::Editor, suite.customization()).size(), 0)
        << "the own identity is never listed";
    for (AppID id : {AppManager::AudioCapture, AppManager::CaptureStudio}) {
        EXPECT_TRUE(AppManager::GetListAppInfo(id, suite.customization()).isEmpty());
        ordered = AppManager::GetOrderedListAppInfo(id, suite.customization(), nullptr);
        ASSERT_EQ(ordered.size(), 1);
        EXPECT_TRUE(ordered[0].first.GetAppID().isEmpty());
    }

    // Newest version first: the compare function puts an older one after a newer.
    class OlderAfter : public AppManager::CompareFunction {
    public:
        bool operator()(const AppManager::AppInfo& a, const AppManager::AppInfo& b) const override {
            return a.first.GetVersion().numbers[0] < b.first.GetVersion().numbers[0];
        }
    };
    ordered = AppManager::GetOrderedListAppInfo(AppManager::VideoCapture, suite.customization(),
                                                std::make_shared<OlderAfter>());
    ASSERT_EQ(ordered.size(), 3);
    EXPECT_EQ(ordered[0].second.string(), "/opt/b");
    EXPECT_EQ(ordered[1].second.string(), "/opt/a");
    EXPECT_EQ(QString::fromStdString(ordered[2].second.string()), ownFolder);
}

TEST(AppManagerTest, TrustedInstallations) {
    SuiteSandbox suite;
    const QString good = suite.install(AppManager::VideoCapture, QStringLiteral("good"));
    const QString openFolder = suite.install(AppManager::VideoCapture, QStringLiteral("open"));
    QFile::setPermissions(openFolder, QFile::permissions(openFolder) | QFile::WriteOther);
    const QString openProgram = suite.install(AppManager::VideoCapture, QStringLiteral("openprogram"));
    const QString program = QDir(openProgram).filePath(QStringLiteral("tessivo"));
    QFile::setPermissions(program, QFile::permissions(program) | QFile::WriteGroup);
    struct Row {
        AppID id;
        QString folder;
        bool trusted;
    };
    for (const Row& row : {Row{AppManager::VideoCapture, good, true},
                           Row{AppManager::ScreenRecorder, good, false},
                           Row{AppManager::VideoCapture, QStringLiteral("good"), false},
                           Row{AppManager::VideoCapture, QString(), false},
                           Row{AppManager::VideoCapture, openFolder, false},
                           Row{AppManager::VideoCapture, openProgram, false}}) {
        EXPECT_EQ(AppManager::IsTrustedInstallation(row.id, Korvel::ioPath(row.folder.toStdString())), row.trusted)
            << row.folder.toStdString();
    }
}
