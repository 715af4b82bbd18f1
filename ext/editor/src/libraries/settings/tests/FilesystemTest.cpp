#include "SettingsSandbox.h"

#include <engine/formats/FormatGroups.h>
#include <settings/Filesystem.h>
#include <settings/FormatLists.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>

#include <gtest/gtest.h>

namespace {

using Korvel::Conf::FormatIds::GROUP_ALL_AUDIO;
using Korvel::Conf::FormatIds::GROUP_ALL_IMAGES;
using Korvel::Conf::FormatIds::GROUP_ALL_VIDEO;
using Korvel::Conf::FormatIds::GROUP_DVD;

QStringList patternsOf(const char* group) {
    QStringList patterns;
    for (const std::string& extension : Korvel::Conf::GetSupportedFormatExtensions(group))
        patterns << QStringLiteral("*.") + QString::fromStdString(extension);
    return patterns;
}

TEST(FileKindsTest, EachKindListsItsPatternsWithoutDvdFiles) {
    struct Case {
        const char* name;
        QStringList patterns;
        QString member;
    };
    const Case cases[] = {
        {"video", Filesystem::videoExtensions(), "*.mp4"},
        {"pictures", Filesystem::pictureExtensions(), "*.png"},
        {"music", Filesystem::musicExtensions(), "*.mp3"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.patterns.contains(c.member)) << c.name;
        for (const QString& dvd : patternsOf(GROUP_DVD))
            EXPECT_FALSE(c.patterns.contains(dvd)) << c.name << " holds " << dvd.toStdString();
        for (const QString& pattern : c.patterns) {
            EXPECT_TRUE(pattern.startsWith(QStringLiteral("*."))) << pattern.toStdString();
            EXPECT_EQ(pattern, pattern.toLower());
        }
    }
    // The library lists "vob" both as video and as DVD.
    EXPECT_TRUE(patternsOf(GROUP_ALL_VIDEO).contains(QStringLiteral("*.vob")));
    EXPECT_FALSE(Filesystem::videoExtensions().contains(QStringLiteral("*.vob")));
}

TEST(FileKindsTest, ClipPatternsAreVideoThenPicturesThenMusic) {
    EXPECT_EQ(Filesystem::supportedClipFileExtensions(),
              Filesystem::videoExtensions() + Filesystem::pictureExtensions() + Filesystem::musicExtensions());
    EXPECT_EQ(Filesystem::getGroupExtList(GROUP_ALL_AUDIO), Filesystem::musicExtensions());
    EXPECT_EQ(Filesystem::getGroupExtList(GROUP_ALL_IMAGES), Filesystem::pictureExtensions());
    EXPECT_EQ(Filesystem::getGroupExtList("no such group"), QStringList());
}

TEST(FileKindsTest, DvdFilesAreTakenOutInOrder) {
    QStringList paths = {"/a/one.mp4", "/a/VIDEO_TS/VTS_01_1.VOB", "/a/two.png", "/a/VIDEO_TS/VTS_01_0.ifo",
                         "/a/vob", "/a/x.vob/y.mov"};
    const QStringList dvd = Filesystem::filterFilesFromDVD(paths);
    EXPECT_EQ(dvd, (QStringList{"/a/VIDEO_TS/VTS_01_1.VOB", "/a/VIDEO_TS/VTS_01_0.ifo"}));
    EXPECT_EQ(paths, (QStringList{"/a/one.mp4", "/a/two.png", "/a/vob", "/a/x.vob/y.mov"}));
}

TEST(CleanPathTest, NormalisesPaths) {
    struct Case {
        QString path;
        QString cleaned;
    };
    const Case cases[] = {
        {"/Users/a/../b/./c/", "/Users/b/c"},
        {"  /Users/a/b  ", "/Users/a/b"},
        {"/a//b///c", "/a/b/c"},
        {"relative/./x/../y", "relative/y"},
        {"", ""},
        {"/", "/"},
        {" /b/ ", "/b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Filesystem::cleanPath(c.path), c.cleaned) << c.path.toStdString();

    EXPECT_EQ(Filesystem::cleanPath(QStringList{" /b/ ", "/a/./c"}), (QStringList{"/b", "/a/c"}));
}

TEST(PathValidityTest, RefusesForbiddenCharacters) {
    struct Case {
        QString path;
        bool valid;
    };
    const Case cases[] = {
        {"/Users/a/my:file", false},
        {"C:/folder/file", true},
        {"C:/x/C:", false},
        {"", true},
        {"/home/user/Films 2024", true},
        {"/a/b*c", false},
        {"/a/b?c", false},
        {"/a/\"quoted\"", false},
        {"/a/<b>", false},
        {"/a/b|c", false},
    };
    for (const auto& c : cases) {
        QString reason = QStringLiteral("untouched");
        EXPECT_EQ(Filesystem::isPathValid(c.path, &reason), c.valid) << c.path.toStdString();
        EXPECT_EQ(reason, c.valid ? QStringLiteral("untouched") : QStringLiteral("Unsupported symbols"))
            << c.path.toStdString();
    }
    EXPECT_FALSE(Filesystem::isPathValid(QStringLiteral("/a:b"), nullptr));
}

class FolderFilesTest : public testing::Test {
protected:
    SettingsSandbox sandbox;
};

TEST_F(FolderFilesTest, FolderExpandsIntoImportableFilesDepthFirst) {
    const QString root = sandbox.makeFolder(QStringLiteral("media"));
    sandbox.makeFile(QStringLiteral("media/a.mp4"));
    sandbox.makeFile(QStringLiteral("media/notes.txt"));
    sandbox.makeFile(QStringLiteral("media/.hidden.mp4"));
    sandbox.makeFile(QStringLiteral("media/sub/b.mp4"));
    sandbox.makeFile(QStringLiteral("media/sub/c.txt"));
    sandbox.makeFile(QStringLiteral("media/sub/deeper/SONG.MP3"));
    sandbox.makeFile(QStringLiteral("elsewhere/linked.mp4"));
    QFile::link(sandbox.makeFolder(QStringLiteral("elsewhere")) + "/linked.mp4", root + "/link.mp4");
    QFile::link(sandbox.makeFolder(QStringLiteral("elsewhere")), root + "/linkdir");

    EXPECT_EQ(Filesystem::parseDirectory(root),
              (QStringList{root + "/a.mp4", root + "/sub/b.mp4", root + "/sub/deeper/SONG.MP3"}));
    EXPECT_EQ(Filesystem::parseDirectory(root + "/missing"), QStringList());
}

TEST_F(FolderFilesTest, FolderExpansionLetsPendingEventsRun) {
    const QString root = sandbox.makeFolder(QStringLiteral("events"));
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    Filesystem::parseDirectory(root);
    EXPECT_TRUE(ran);
}

TEST_F(FolderFilesTest, ExtractFilesKeepsExistingEntriesOfTheExtensions) {
    const QString a = sandbox.makeFile(QStringLiteral("x/a.mp4"));
    const QString upper = sandbox.makeFile(QStringLiteral("x/B.MP4"));
    const QString folder = sandbox.makeFolder(QStringLiteral("x/folder.mp4"));
    const QString gone = sandbox.makeFolder(QStringLiteral("x")) + "/gone.mp4";
    const QString text = sandbox.makeFile(QStringLiteral("x/c.txt"));
    const QStringList extracted =
        Filesystem::extractFiles({" " + a + " ", upper, folder, gone, text, a}, QSet<QString>{"mp4"});
    // The suffix is taken as given, so the path with blanks does not match.
    EXPECT_EQ(extracted, (QStringList{folder, a}));
}

TEST_F(FolderFilesTest, ProjectFilesArePickedByExtensionInAnyCase) {
    sandbox.customize(QStringLiteral("ProjectFileExtension"), QStringLiteral("rmpj,rmpx"));
    const QString one = sandbox.makeFile(QStringLiteral("p/one.rmpj"));
    const QString two = sandbox.makeFile(QStringLiteral("p/two.rmpx"));
    const QString capitals = sandbox.makeFile(QStringLiteral("p/three.RMPJ"));
    const QString other = sandbox.makeFile(QStringLiteral("p/five.rmp"));
    const QString deleted = sandbox.makeFile(QStringLiteral("p/four.rmpj"));
    QFile::remove(deleted);
    const QString clip = sandbox.makeFile(QStringLiteral("p/clip.mp4"));
    EXPECT_EQ(Filesystem::extractProjectFiles({clip, one, capitals, deleted, other, two}),
              (QStringList{one, capitals, two}));
}

}  // namespace
