#include "SettingsSandbox.h"

#include <settings/RecentPaths.h>
#include <settings/Settings.h>

#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

class RecentPathsTest : public testing::Test {
protected:
    void SetUp() override { sandbox.customize(QStringLiteral("ProjectFileExtension"), QStringLiteral("rmpj")); }

    SettingsSandbox sandbox;
};

TEST_F(RecentPathsTest, RecentProjectsReadBackInOrderWithoutMissingOnes) {
    const QString first = sandbox.makeFile(QStringLiteral("p/first.rmpj"));
    const QString second = sandbox.makeFile(QStringLiteral("p/second.rmpj"));
    const QString third = sandbox.makeFile(QStringLiteral("p/third.rmpj"));
    Filesystem::saveRecentProjects({third, first, second});
    EXPECT_EQ(Filesystem::recentProjects(), (QStringList{third, first, second}));

    QFile::remove(first);
    EXPECT_EQ(Filesystem::recentProjects(), (QStringList{third, second}));
    // The missing entry stays stored until the list is saved again.
    EXPECT_NE(Settings::recentProjects().find("first.rmpj"), std::string::npos);
}

TEST_F(RecentPathsTest, RecentProjectsAreStoredClean) {
    const QString project = sandbox.makeFile(QStringLiteral("p/sub/one.rmpj"));
    const QString untidy = "  " + project.left(project.lastIndexOf('/')) + "/./../sub//one.rmpj  ";
    Filesystem::saveRecentProjects({untidy});
    EXPECT_EQ(Filesystem::recentProjects(), QStringList{project});
    EXPECT_EQ(Settings::recentProjects().find("  "), std::string::npos);
}

TEST_F(RecentPathsTest, RecentProjectOfAnotherKindIsLeftOut) {
    const QString upper = sandbox.makeFile(QStringLiteral("p/one.RMPJ"));
    const QString clip = sandbox.makeFile(QStringLiteral("p/clip.mp4"));
    Filesystem::saveRecentProjects({upper, clip});
    EXPECT_EQ(Filesystem::recentProjects(), QStringList{upper});
}

TEST_F(RecentPathsTest, AddingAProjectPutsItFirstOnceAndKeepsFive) {
    QStringList projects;
    for (int n = 0; n < 6; ++n)
        projects << sandbox.makeFile(QStringLiteral("p/%1.rmpj").arg(n));
    for (int n = 0; n < 5; ++n)
        Project::addToRecent(projects[n]);
    // The same project written untidily counts as the same entry.
    Project::addToRecent(QString(projects[1]).replace(QStringLiteral("/p/"), QStringLiteral("/p/./")));
    Project::addToRecent(QString());
    EXPECT_EQ(Filesystem::recentProjects(), (QStringList{projects[1], projects[4], projects[3], projects[2], projects[0]}));

    Project::addToRecent(projects[5]);
    EXPECT_EQ(Filesystem::recentProjects(), (QStringList{projects[5], projects[1], projects[4], projects[3], projects[2]}));
}

// Each case starts from a saved list of projects named by number, adds one
// path and reads the list back.
TEST_F(RecentPathsTest, AddingToRecentProjectsAsATable) {
    QStringList projects;
    for (int n = 0; n < 7; ++n)
        projects << sandbox.makeFile(QStringLiteral("p/%1.rmpj").arg(n));
    const auto names = [&](std::initializer_list<int> numbers) {
        QStringList list;
        for (int n : numbers)
            list << projects[n];
        return list;
    };
    struct Case {
        const char* name;
        QStringList before;
        QString added;
        QStringList after;
    };
    const Case cases[] = {
        {"into an empty list", {}, projects[0], names({0})},
        {"third moves to the front", names({1, 2, 3, 4}), projects[3], names({3, 1, 2, 4})},
        {"a sixth drops the oldest", names({1, 2, 3, 4, 5}), projects[6], names({6, 1, 2, 3, 4})},
        {"the first again changes nothing", names({1, 2}), projects[1], names({1, 2})},
        {"a doubled separator is the same project", names({1, 2}),
         QString(projects[2]).replace(QStringLiteral("/p/"), QStringLiteral("/p//")), names({2, 1})},
        {"a dot folder is the same project", names({1, 2}),
         QString(projects[2]).replace(QStringLiteral("/p/"), QStringLiteral("/./p/")), names({2, 1})},
    };
    for (const Case& c : cases) {
        Filesystem::saveRecentProjects(c.before);
        Project::addToRecent(c.added);
        EXPECT_EQ(Filesystem::recentProjects(), c.after) << c.name;
    }
}

TEST_F(RecentPathsTest, OutputFoldersRoundTripWhetherOrNotTheyExist) {
    const QStringList folders = {"/nowhere/exports", sandbox.makeFolder(QStringLiteral("out")), "/nowhere/exports",
                                 "/nowhere/\u00e9t\u00e9 \"quoted\""};
    Filesystem::saveLastUsedOutputDirectories({folders[0] + "/", folders[1], folders[2], " " + folders[3]});
    EXPECT_EQ(Filesystem::lastUsedOutputDirectories(), folders);
}

TEST_F(RecentPathsTest, EmptyStoredValuesGiveEmptyLists) {
    EXPECT_EQ(Filesystem::recentProjects(), QStringList());
    EXPECT_EQ(Filesystem::lastUsedOutputDirectories(), QStringList());
    Filesystem::saveLastUsedOutputDirectories({});
    EXPECT_EQ(Filesystem::lastUsedOutputDirectories(), QStringList());
}

TEST_F(RecentPathsTest, StoredValuesThatAreNotListsOfPaths) {
    struct Case {
        const char* name;
        std::string stored;
        QStringList read;
    };
    const Case cases[] = {
        {"not a tree at all", "garbage {[", {}},
        {"truncated", "{\"targets\":[\"/a\",\"/b\"", {}},
        {"root that is no array", "{\"targets\":\"/a\"}", {}},
        {"children that are not texts", "{\"targets\":[\"/a\",5,null,{\"x\":1},\"/b\"]}", {"/a", "/b"}},
        {"list under the other root name", "{\"recent\":[\"/c/./d\"]}", {"/c/d"}},
    };
    for (const auto& c : cases) {
        Settings::setTargetHistory(c.stored);
        EXPECT_EQ(Filesystem::lastUsedOutputDirectories(), c.read) << c.name;
        EXPECT_EQ(Settings::targetHistory(), c.stored) << c.name;
    }
}

}  // namespace
