#include "SettingsSandbox.h"

#include <util/Export/DestinationProvider.h>

#include <settings/Filesystem.h>
#include <settings/RecentPaths.h>
#include <settings/Settings.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QComboBox>

namespace {

class DestinationProviderTest : public testing::Test {
protected:
    DestinationProviderTest() {
        Settings::setExportPath(sandbox.makeFolder(QStringLiteral("exports")));
        box.setEditable(true);
        provider.setComboBox(&box);
        provider.setComboBox(nullptr);
    }

    QStringList entries() const {
        QStringList shown;
        for (int i = 0; i < box.count(); ++i)
            shown << box.itemText(i);
        return shown;
    }

    QString folder(const QString& name) const { return Filesystem::cleanPath(sandbox.makeFolder(name)); }

    SettingsSandbox sandbox;
    QComboBox box;
    Export::DestinationProvider provider;
};

TEST_F(DestinationProviderTest, WithoutHistoryShowsTheExportFolderOnly) {
    provider.load();
    EXPECT_EQ(entries(), QStringList{Settings::exportPath()});
    EXPECT_EQ(box.currentIndex(), 0);
}

TEST_F(DestinationProviderTest, SelectsTheLastFolderOrTheExportFolder) {
    const QString one = folder(QStringLiteral("one"));
    const QString two = folder(QStringLiteral("two"));
    Filesystem::saveLastUsedOutputDirectories({one, two});
    Settings::setLastTarget(two);
    provider.load();
    EXPECT_EQ(entries(), (QStringList{Settings::exportPath(), one, two}));
    EXPECT_EQ(box.currentText(), two);
    Settings::setLastTarget(folder(QStringLiteral("gone")));
    provider.load();
    EXPECT_EQ(box.currentIndex(), 0);
}

TEST_F(DestinationProviderTest, CommitPutsTheFolderFirstWithoutTheExportFolderOrDuplicates) {
    const QString one = folder(QStringLiteral("one"));
    const QString two = folder(QStringLiteral("two"));
    Filesystem::saveLastUsedOutputDirectories({one, two});
    provider.load();
    box.setEditText(two);
    provider.commit();
    EXPECT_EQ(Filesystem::lastUsedOutputDirectories(), (QStringList{two, one}));
    EXPECT_EQ(Settings::lastTarget(), two);
    EXPECT_EQ(entries(), (QStringList{Settings::exportPath(), two, one}));

    box.setEditText(Settings::exportPath());
    provider.commit();
    EXPECT_EQ(Filesystem::lastUsedOutputDirectories(), (QStringList{two, one}));
    EXPECT_EQ(Settings::lastTarget(), Settings::exportPath());
    EXPECT_EQ(box.currentIndex(), 0);
}

TEST_F(DestinationProviderTest, KeepsTenFoldersDroppingTheOldest) {
    provider.load();
    QStringList used;
    for (int i = 0; i < 11; ++i) {
        used.prepend(folder(QStringLiteral("f%1").arg(i)));
        box.setEditText(used.front());
        provider.commit();
    }
    const QStringList history = Filesystem::lastUsedOutputDirectories();
    EXPECT_EQ(history.size(), Settings::targetHistoryLength);
    EXPECT_EQ(history, used.mid(0, Settings::targetHistoryLength));
}

TEST_F(DestinationProviderTest, CreatesMissingFolders) {
    const QString target = Filesystem::cleanPath(sandbox.makeFolder(QStringLiteral("base")) + "/new/deeper");
    box.setEditText(target);
    EXPECT_EQ(provider.createPath(), QString());
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_EQ(QDir(target).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList()) << "no probe is left";
}

// A name too long for the file system: the check makes the folders above
// it, fails, and removes what it made, and only that.
TEST_F(DestinationProviderTest, AFailedCheckRemovesOnlyTheFoldersItMade) {
    const QString earlier = sandbox.makeFolder(QStringLiteral("base/empty-earlier"));
    const QString made = Filesystem::cleanPath(earlier + "/made");
    const QString target = Filesystem::cleanPath(made + "/" + QString(300, QLatin1Char('x')));
    box.setEditText(target);
    EXPECT_EQ(provider.createPath(), QStringLiteral("Can not create directory %1").arg(target));
    EXPECT_FALSE(QFileInfo::exists(made)) << "the folder the check made is removed";
    EXPECT_TRUE(QFileInfo(earlier).isDir()) << "the user's empty folder stays";
}

TEST_F(DestinationProviderTest, RefusesAnInvalidPathWithTheCheckMessage) {
    box.setEditText(QStringLiteral("/tmp/bad|name"));
    EXPECT_EQ(provider.createPath(), QStringLiteral("Unsupported symbols"));
}

// Folders as a user types them: "~" is the home folder, a relative one is
// refused and nothing is made where the program runs.
TEST_F(DestinationProviderTest, TypedFolders) {
    const QString home = folder(QStringLiteral("home"));
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.toUtf8());
    const QString absolute = Filesystem::cleanPath(sandbox.makeFolder(QStringLiteral("base")) + "/abs");
    const struct {
        const char* name;
        QString typed;
        QString path;
        QString message;
    } rows[] = {
        {"home", QStringLiteral("~"), home, QString()},
        {"below home", QStringLiteral("~/x"), Filesystem::cleanPath(home + "/x"), QString()},
        {"relative", QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("Not a full path")},
        {"parent", QStringLiteral("../x"), QStringLiteral("../x"), QStringLiteral("Not a full path")},
        {"another user's home", QStringLiteral("~other/x"), QStringLiteral("~other/x"),
         QStringLiteral("Not a full path")},
        {"absolute", absolute, absolute, QString()},
    };
    const QStringList before = QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const auto& row : rows) {
        box.setEditText(row.typed);
        EXPECT_EQ(provider.path(), row.path) << row.name;
        EXPECT_EQ(provider.createPath(), row.message) << row.name;
        if (row.message.isEmpty()) {
            EXPECT_TRUE(QFileInfo(row.path).isDir()) << row.name;
        }
    }
    EXPECT_EQ(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before)
        << "nothing is made in the working folder";
    qputenv("HOME", oldHome);
}

TEST(DestinationProviderWithoutBox, HasNoPath) {
    SettingsSandbox sandbox;
    Export::DestinationProvider provider;
    EXPECT_EQ(provider.path(), QString());
    EXPECT_FALSE(provider.createPath().isEmpty());
}

}  // namespace
