#include <logic/EditorCollection/Controller.h>
#include <logic/Package/Controller.h>
#include <logic/Package/PackageDescription.h>
#include <logic/Task/Controller.h>

#include "../../media/tests/LogCapture.h"
#include "PackageTestSupport.h"
#include "RawZip.h"
#include "SettingsSandbox.h"

#include <appshell/Application.h>
#include <interface/EditorCollection/View.h>
#include <interface/Overlay/Preset.h>
#include <interface/Package/Messages.h>
#include <interface/Package/Object.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Serialize/ArchiveIO.h>
#include <interface/Serialize/LocalContentReceiver.h>
#include <settings/Folders.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUuid>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// The titles' collection as its scene holds it.
class TitleScene : public EditorCollection::View<Overlay::Preset> {
public:
    TitleScene() : PubSub::Agent("TitleScene"), container(new EditorCollection::Container<Overlay::Preset>) {
        container->collectionId = "Title";
        doAdd(container, false);
    }
    ~TitleScene() override { doRemove(container); }
    EditorCollection::Container<Overlay::Preset>* container;
};

QByteArray config(const std::map<std::string, std::string>& categories) {
    Package::Object package;
    Package::CollectionAddOn& addOn = package.overlays.emplace_back();
    addOn.contentPath = "content";
    addOn.translationDir = "translations";
    addOn.category2collection = categories;
    QMap<QString, QByteArray> contents;
    Serialize::LocalContentReceiver receiver(&contents);
    return Serialize::WriteArchive(&package, receiver);
}

class PackageLoadTest : public ::testing::Test {
protected:
    PackageLoadTest() {
        sandbox.customize(QStringLiteral("OrganizationName"), QUuid::createUuid().toString(QUuid::WithoutBraces));
        Korvel::App::Application::instance().SetLookAndFeel(look);
    }
    ~PackageLoadTest() override {
        QDir(Settings::packageDeploymentPath()).removeRecursively();
        Korvel::App::Application::instance().SetLookAndFeel(nullptr);
    }

    // A package that translates `source` into German and English.
    QString package(const QString& name, const std::map<std::string, std::string>& categories, const QString& source,
                    const QString& german, const QString& english) {
        const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QDir work(sandbox.makeFolder(QStringLiteral("work")));
        const QByteArray bytes = RawZip::build(
            {{"version.xml", R"(<versions><project file="config.xml" version="1"/><additionals><uuid>)" +
                                 uuid.toUtf8() + "</uuid></additionals></versions>"},
             {"config.xml", config(categories)},
             {"content/readme.txt", "no bundles"},
             {"translations/de_DE.qm", PackageTest::compiledTranslation(work, source, german)},
             {"translations/en_US.qm", PackageTest::compiledTranslation(work, source, english)}});
        const QString path = sandbox.makeFile(QStringLiteral("files/") + name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    void deploy(const QStringList& files) {
        std::deque<Types::String> paths(files.begin(), files.end());
        PubSub::publish(Package::DeployRequest(paths));
    }

    SettingsSandbox sandbox;
    std::shared_ptr<PackageTest::Look> look = std::make_shared<PackageTest::Look>();
    Task::Controller tasks;
    EditorCollection::Controller<Overlay::Preset> overlays;
    TitleScene titles;
};

}  // namespace

TEST_F(PackageLoadTest, DeployedPackagesAppearInTheCollectionsAndFollowTheLanguage) {
    Package::Controller controller;
    deploy({package("retro.kpack", {{"Retro", "Title"}, {"Arrows", "Title"}}, "Hello", "Hallo", "Hello there")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return PackageTest::translated("Hello") == QStringLiteral("Hallo"); }, 20000));
    EXPECT_EQ(titles.container->categories, (std::deque<std::string>{"Arrows", "Retro"}));
    look->setLocale("ja_JP");
    EXPECT_EQ(PackageTest::translated("Hello"), QStringLiteral("Hello there"));
    look->setLocale("de_DE");

    // A second batch loads only the new package; the hostile file beside it changes nothing.
    const QString hostile = sandbox.makeFile(QStringLiteral("files/hostile.kpack"));
    deploy({hostile, package("later.kpack", {{"Later", "Title"}, {"Elsewhere", "NoSuchCollection"}}, "Bye",
                             "Servus", "See you")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return PackageTest::translated("Bye") == QStringLiteral("Servus"); }, 20000));
    EXPECT_EQ(PackageTest::translated("Hello"), QStringLiteral("Hallo")) << "the first package's texts stay";
    EXPECT_EQ(titles.container->categories, (std::deque<std::string>{"Arrows", "Retro"}))
        << "the smallest collection id, which has no collection, takes the block";
    EXPECT_EQ(QDir(Settings::packageDeploymentPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
}

TEST_F(PackageLoadTest, FoldersOfAVersionNotTakenAreWarnedOfAndSkipped) {
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir packages(Settings::packageDeploymentPath());
    // An empty version stands for a folder without version file.
    for (const QByteArray& version : {QByteArray("0"), QByteArray("2"), QByteArray()}) {
        SCOPED_TRACE(version.toStdString());
        packages.removeRecursively();
        QDir().mkpath(packages.filePath(uuid));
        if (!version.isEmpty()) {
            QFile file(packages.filePath(uuid + QStringLiteral("/version.xml")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(R"(<versions><project file="config.xml" version=")" + version +
                       R"("/><additionals><uuid>)" + uuid.toUtf8() + "</uuid></additionals></versions>");
        }
        LogCapture log;
        {
            Package::Controller controller;
            ASSERT_TRUE(QTest::qWaitFor([&] { return !log.messages().empty(); }, 20000));
        }
        EXPECT_EQ(log.messages(), std::vector<std::string>{"Bad package version to load"});
    }
}
