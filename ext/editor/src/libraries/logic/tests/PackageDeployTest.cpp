#include <logic/Package/Deployer.h>
#include <logic/Package/PackageDescription.h>
#include <logic/Task/Controller.h>

#include "../../media/tests/LogCapture.h"
#include "RawZip.h"
#include "SettingsSandbox.h"

#include <interface/Package/Messages.h>
#include <interface/Package/Object.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Serialize/ArchiveIO.h>
#include <interface/Serialize/LocalContentReceiver.h>
#include <logic/Bundle/DescriptionParseRules.h>
#include <settings/Folders.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUuid>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

QString newUuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QByteArray versionFile(const QString& uuid, const QByteArray& version = "1") {
    return R"(<versions><project file="config.xml" version=")" + version + R"("/><additionals><uuid>)" +
           uuid.toUtf8() + "</uuid></additionals></versions>";
}

QByteArray configFile(const std::string& contentPath, const std::string& resourceFile) {
    Package::Object package;
    Package::CollectionAddOn& addOn = package.overlays.emplace_back();
    addOn.contentPath = contentPath;
    addOn.translationDir = "translations";
    addOn.category2collection = {{"Retro", "Title"}};
    if (!resourceFile.empty()) {
        Package::Resource& resource = addOn.resources.emplace_back();
        resource.type = "Image";
        resource.id = "backdrop";
        resource.file = resourceFile;
    }
    QMap<QString, QByteArray> contents;
    Serialize::LocalContentReceiver receiver(&contents);
    return Serialize::WriteArchive(&package, receiver);
}

// A package whose description names a content folder and a resource.
std::vector<RawZip::Entry> packageEntries(const QString& uuid, const QByteArray& version = "1",
                                          const std::string& resource = "images/backdrop.png") {
    return {{"version.xml", versionFile(uuid, version)},
            {"config.xml", configFile("content", resource)},
            {"content/title/version.xml", "<versions/>"},
            {"images/backdrop.png", "png"},
            {"translations/en_US.qm", "qm", true}};
}

class StorageUpdates : public PubSub::Subscriber<Package::StorageUpdateRequest>,
                       public PubSub::Publisher<Package::DeployRequest> {
public:
    StorageUpdates() : PubSub::Agent("StorageUpdates") { subscribeAll(typeid(Package::Object).name()); }
    ~StorageUpdates() override { unsubscribeAll(typeid(Package::Object).name()); }
    void notify(const Package::StorageUpdateRequest&) override { ++count; }
    int count = 0;
};

class PackageDeployTest : public ::testing::Test {
protected:
    PackageDeployTest() { sandbox.customize(QStringLiteral("OrganizationName"), newUuid()); }
    ~PackageDeployTest() override { QDir(Settings::packageDeploymentPath()).removeRecursively(); }

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = sandbox.makeFile(QStringLiteral("files/") + name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // Deploys the files and waits for the update; whether one came.
    bool deploy(const QStringList& files) {
        const int before = updates.count;
        std::deque<Types::String> paths(files.begin(), files.end());
        PubSub::publish(Package::DeployRequest(paths));
        return QTest::qWaitFor([&] { return updates.count > before; }, 20000);
    }

    // Every entry of the packages folder, hidden ones too.
    QStringList deployed() const {
        return QDir(Settings::packageDeploymentPath())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    SettingsSandbox sandbox;
    Task::Controller tasks;
    Bundle::DescriptionParseRules rules = Package::packageRules();
    Package::Deployer deployer{rules};
    StorageUpdates updates;
};

}  // namespace

TEST_F(PackageDeployTest, ABatchDeploysEachIdentifierOnceWithOneUpdate) {
    const QString a = newUuid(), b = newUuid(), c = newUuid();
    const QStringList files = {write("a.kpack", RawZip::build(packageEntries(a))),
                               write("b.kpack", RawZip::build(packageEntries(b))),
                               write("b-again.kpack", RawZip::build(packageEntries(b, "1", ""))),
                               write("c.kpack", RawZip::build(packageEntries(c)))};
    ASSERT_TRUE(deploy(files));
    QStringList expected = {a, b, c};
    expected.sort();
    EXPECT_EQ(deployed(), expected);
    EXPECT_EQ(updates.count, 1);
    const QDir folder(Package::deployedDirPath(b));
    for (const char* name : {"version.xml", "config.xml", "content/title/version.xml", "images/backdrop.png",
                             "translations/en_US.qm"})
        EXPECT_TRUE(folder.exists(QString::fromLatin1(name))) << name;
    QFile resource(folder.filePath(QStringLiteral("images/backdrop.png")));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    EXPECT_EQ(resource.readAll(), QByteArray("png")) << "the first of the two files with one identifier";
}

TEST_F(PackageDeployTest, HostilePackagesLeaveNothingAndTheRestOfTheBatchDeploys) {
    struct Row {
        const char* name;
        std::function<QByteArray(const QString& uuid)> bytes;
    };
    const auto with = [](std::vector<RawZip::Entry> entries, RawZip::Entry extra) {
        entries.push_back(std::move(extra));
        return RawZip::build(entries);
    };
    const std::vector<Row> rows = {
        {"climbing entry", [&](const QString& u) { return with(packageEntries(u), {"../x", "x"}); }},
        {"nested climbing entry", [&](const QString& u) { return with(packageEntries(u), {"content/../../x", "x"}); }},
        {"absolute entry", [&](const QString& u) { return with(packageEntries(u), {"/tmp/x", "x"}); }},
        {"link entry",
         [&](const QString& u) {
             RawZip::Entry link{"content/link", "/etc"};
             link.unixMode = 0120777;
             return with(packageEntries(u), link);
         }},
        {"path-like identifier", [&](const QString&) { return RawZip::build(packageEntries("../../escaped")); }},
        {"identifier with braces",
         [&](const QString& u) { return RawZip::build(packageEntries(QLatin1Char('{') + u + QLatin1Char('}'))); }},
        {"escaping resource", [&](const QString& u) { return RawZip::build(packageEntries(u, "1", "../secret")); }},
        {"absolute resource", [&](const QString& u) { return RawZip::build(packageEntries(u, "1", "/etc/passwd")); }},
        {"missing resource", [&](const QString& u) { return RawZip::build(packageEntries(u, "1", "images/none.png")); }},
        {"escaping content folder",
         [&](const QString& u) {
             auto entries = packageEntries(u);
             entries[1].data = configFile("../../other", "");
             return RawZip::build(entries);
         }},
        {"no description",
         [&](const QString& u) {
             auto entries = packageEntries(u);
             entries.erase(entries.begin() + 1);
             return RawZip::build(entries);
         }},
        {"bomb",
         [&](const QString& u) {
             RawZip::Entry bomb = RawZip::zeros("content/big.bin", 64 << 20);
             bomb.statedSize = 1000;
             return with(packageEntries(u), bomb);
         }},
        {"truncated zip",
         [&](const QString& u) {
             const QByteArray whole = RawZip::build(packageEntries(u));
             return whole.left(whole.size() / 2);
         }},
        {"version 2", [&](const QString& u) { return RawZip::build(packageEntries(u, "2")); }},
        {"version 0", [&](const QString& u) { return RawZip::build(packageEntries(u, "0")); }},
        {"no version", [&](const QString& u) { return RawZip::build(packageEntries(u, "")); }},
        {"not a zip", [&](const QString&) { return QByteArray("plain text"); }},
        {"80,000 attributes",
         [&](const QString& u) {
             auto entries = packageEntries(u);
             QByteArray wide = "<versions><project file=\"config.xml\" version=\"1\"/><additionals><uuid";
             for (int i = 0; i < 80000; ++i)
                 wide += " a" + QByteArray::number(i) + "=\"\"";
             entries[0].data = wide + ">" + u.toUtf8() + "</uuid></additionals></versions>";
             return RawZip::build(entries);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(Settings::packageDeploymentPath()).removeRecursively();
        const QString good = newUuid();
        ASSERT_TRUE(deploy({write("hostile.kpack", row.bytes(newUuid())),
                            write("good.kpack", RawZip::build(packageEntries(good)))}));
        EXPECT_EQ(deployed(), QStringList{good});
        EXPECT_FALSE(QFileInfo::exists(QDir(Settings::packageDeploymentPath()).filePath("../x")));
    }
}

TEST_F(PackageDeployTest, RefusedVersionsAndMissingIdentifiersAreWarnings) {
    struct Row {
        const char* name;
        QByteArray versions;
        std::string warning;
    };
    const QString uuid = newUuid();
    const std::string versionWarning = "Unsupported package version of package: " + uuid.toStdString();
    const Row rows[] = {
        {"version 2", versionFile(uuid, "2"), versionWarning},
        {"no version", R"(<versions><project file="config.xml"/><additionals><uuid>)" + uuid.toUtf8() +
                           "</uuid></additionals></versions>",
         versionWarning},
        {"no identifier", R"(<versions><project file="config.xml" version="1"/></versions>)", "Empty package uuid!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto entries = packageEntries(uuid);
        entries[0].data = row.versions;
        LogCapture log;
        const QString good = newUuid();
        ASSERT_TRUE(deploy({write("refused.kpack", RawZip::build(entries)),
                            write("good.kpack", RawZip::build(packageEntries(good)))}));
        EXPECT_EQ(log.messages(), std::vector<std::string>{row.warning});
        QDir(Settings::packageDeploymentPath()).removeRecursively();
    }
}

TEST_F(PackageDeployTest, LoadedPackagesAreSkippedAndAnUnloadedFolderIsReplaced) {
    const QString loaded = newUuid(), stale = newUuid();
    deployer.setDeployedPackagesUuids({loaded});
    const QString staleFile = QDir(Package::deployedDirPath(stale)).filePath(QStringLiteral("left-over"));
    QDir().mkpath(Package::deployedDirPath(stale));
    QFile(staleFile).open(QIODevice::WriteOnly);
    ASSERT_TRUE(deploy({write("loaded.kpack", RawZip::build(packageEntries(loaded))),
                        write("stale.kpack", RawZip::build(packageEntries(stale)))}));
    EXPECT_EQ(deployed(), QStringList{stale});
    EXPECT_FALSE(QFileInfo::exists(staleFile));
    EXPECT_TRUE(QFileInfo::exists(QDir(Package::deployedDirPath(stale)).filePath(QStringLiteral("config.xml"))));

    // Nothing to deploy: no task, no update.
    const int before = updates.count;
    std::deque<Types::String> paths{Types::String(write("again.kpack", RawZip::build(packageEntries(loaded))))};
    PubSub::publish(Package::DeployRequest(paths));
    QCoreApplication::processEvents();
    EXPECT_EQ(updates.count, before);
}
