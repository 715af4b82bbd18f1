#include "SettingsSandbox.h"

#include "ModalAnswer.h"

#include <settings/FileDialogs.h>
#include <settings/MissingFiles.h>

#include <QtCore/QFileInfo>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include <sys/stat.h>

namespace {

using Filesystem::Details::relocateMissingFiles;

// Gives the scripted answers in order and records what was asked.
struct Script {
    Filesystem::Details::MissingFileQuestion ask() {
        return [this](const QString& path) {
            asked << path;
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

// The real questions, answered with Skip: each path is named for what it is.
TEST_F(MissingFilesTest, EachPathIsAskedAboutForWhatItIs) {
    Dialog::initialize(false);
    const QString pipe = sandbox.makeFolder(QStringLiteral("media")) + QStringLiteral("/pipe.mp4");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = sandbox.makeFolder(QStringLiteral("clip.mp4"));
    const QString gone = sandbox.makeFolder(QStringLiteral("old")) + QStringLiteral("/gone.mp4");
    const QString notRegular =
        QStringLiteral("The file %1 can not be opened: it is not a regular file. Click Browse to find the file to use "
                       "instead.");
    const QString address =
        QStringLiteral("The file %1 can not be opened: it is a web address, not a file on this computer. Click "
                       "Browse to find the file on this computer.");
    const QStringList paths{gone, pipe, QStringLiteral("/dev/zero"), folder, QStringLiteral("https://example.org/a.mp4"),
                            QStringLiteral("ftp://host/b.mp4")};
    const QStringList expected{
        QStringLiteral("Could not find the file gone.mp4 at the specified location: %1. The file may have been moved "
                       "or deleted. Click Browse to find the file at its new location.")
            .arg(QFileInfo(gone).absolutePath()),
        notRegular.arg(pipe),
        notRegular.arg(QStringLiteral("/dev/zero")),
        notRegular.arg(folder),
        address.arg(QStringLiteral("https://example.org/a.mp4")),
        address.arg(QStringLiteral("ftp://host/b.mp4")),
    };
    QStringList asked;
    std::function<void()> skipNext = [&] {
        whenModal<QMessageBox>([&](QMessageBox& box) {
            asked << box.text();
            skipNext();
            for (QAbstractButton* button : box.buttons())
                if (button->text() == QStringLiteral("Skip"))
                    button->click();
        });
    };
    skipNext();
    EXPECT_TRUE(Filesystem::findMissingFiles(paths, map));
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(map.keys().size(), paths.size());
}

}  // namespace
