#include "SettingsSandbox.h"

#include <settings/MissingFiles.h>

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <deque>

namespace {

using Filesystem::Details::relocateMissingFiles;

// Gives the scripted answers in order and records what was asked.
struct Script {
    Filesystem::Details::MissingFileQuestion ask() {
        return [this](const QString& name, const QString& folder) {
            asked << folder + "/" + name;
            const auto answer = answers.front();
            answers.pop_front();
            return answer;
        };
    }
    Filesystem::Details::MissingFileSearch search() {
        return [this](const QString&) {
            const QString found = found_.front();
            found_.pop_front();
            return found;
        };
    }

    std::deque<Dialog::MissingFileAnswer> answers;
    std::deque<QString> found_;
    QStringList asked;
};

class MissingFilesTest : public testing::Test {
protected:
    SettingsSandbox sandbox;
    QMap<QString, QString> map;
    Script script;
};

TEST_F(MissingFilesTest, NothingMissingAsksNothing) {
    EXPECT_TRUE(relocateMissingFiles({}, map, script.ask(), script.search()));
    EXPECT_TRUE(map.isEmpty());
    EXPECT_TRUE(script.asked.isEmpty());
}

TEST_F(MissingFilesTest, SkipMapsToItselfAndAbortStops) {
    script.answers = {Dialog::Skip, Dialog::Abort};
    EXPECT_FALSE(relocateMissingFiles({"/old/a.mp4", "/old/b.mp4", "/old/c.mp4"}, map, script.ask(), script.search()));
    EXPECT_EQ(map, (QMap<QString, QString>{{"/old/a.mp4", "/old/a.mp4"}}));
    EXPECT_EQ(script.asked, (QStringList{"/old/a.mp4", "/old/b.mp4"}));
}

TEST_F(MissingFilesTest, BrowseFindsTheOthersInTheNewPlace) {
    const QString first = sandbox.makeFile(QStringLiteral("new/a.mp4"));
    const QString second = sandbox.makeFile(QStringLiteral("new/sub/b.mp4"));
    script.answers = {Dialog::Browse, Dialog::Skip};
    script.found_ = {first};
    EXPECT_TRUE(relocateMissingFiles({"/old/a.mp4", "/old/sub/b.mp4", "/old/c.mp4", "/old/sub/b.mp4"}, map,
                                     script.ask(), script.search()));
    EXPECT_EQ(map, (QMap<QString, QString>{
                       {"/old/a.mp4", first}, {"/old/sub/b.mp4", second}, {"/old/c.mp4", "/old/c.mp4"}}));
    EXPECT_EQ(script.asked, (QStringList{"/old/a.mp4", "/old/c.mp4"}));
}

TEST_F(MissingFilesTest, CancelledSearchAsksAboutTheSameFileAgain) {
    script.answers = {Dialog::Browse, Dialog::Skip};
    script.found_ = {QString()};
    EXPECT_TRUE(relocateMissingFiles({"/old/a.mp4"}, map, script.ask(), script.search()));
    EXPECT_EQ(script.asked, (QStringList{"/old/a.mp4", "/old/a.mp4"}));
    EXPECT_EQ(map.value("/old/a.mp4"), QStringLiteral("/old/a.mp4"));
}

TEST_F(MissingFilesTest, OthersOutsideTheOldFolderAreNotLookedForOutsideTheNewOne) {
    // The replacement's folder is new/chosen; new/b.mp4 and new/chosen/../c.mp4
    // lie outside it and must be asked about.
    const QString first = sandbox.makeFile(QStringLiteral("new/chosen/a.mp4"));
    sandbox.makeFile(QStringLiteral("new/b.mp4"));
    sandbox.makeFile(QStringLiteral("new/c.mp4"));
    script.answers = {Dialog::Browse, Dialog::Skip, Dialog::Skip};
    script.found_ = {first};
    EXPECT_TRUE(relocateMissingFiles({"/old/x/a.mp4", "/old/b.mp4", "/old/x/../c.mp4"}, map, script.ask(),
                                     script.search()));
    EXPECT_EQ(map.value("/old/b.mp4"), QStringLiteral("/old/b.mp4"));
    EXPECT_EQ(map.value("/old/x/../c.mp4"), QStringLiteral("/old/x/../c.mp4"));
    EXPECT_EQ(script.asked.size(), 3);
}

}  // namespace
