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

TEST_F(RecentPathsTest, RecentProjectOfAnotherCaseOrKindIsLeftOut) {
    const QString upper = sandbox.makeFile(QStringLiteral("p/one.RMPJ"));
    const QString clip = sandbox.makeFile(QStringLiteral("p/clip.mp4"));
    Filesystem::saveRecentProjects({upper, clip});
    EXPECT_EQ(Filesystem::recentProjects(), QStringList());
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
