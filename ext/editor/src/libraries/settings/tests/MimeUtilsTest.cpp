#include "SettingsSandbox.h"

#include <settings/MimeUtils.h>

#include <QtCore/QMimeData>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

namespace {

const QSet<QString> videoPatterns = {"*.mp4", "*.mov"};

class MimeUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        sandbox.customize(QStringLiteral("ProjectFileExtension"), QStringLiteral("rmpj"));
        clip = sandbox.makeFile(QStringLiteral("drop/a.mp4"));
        folder = sandbox.makeFolder(QStringLiteral("drop/folder"));
        inner = sandbox.makeFile(QStringLiteral("drop/folder/b.MP4"));
        deeper = sandbox.makeFile(QStringLiteral("drop/folder/sub/c.mov"));
        sandbox.makeFile(QStringLiteral("drop/folder/notes.txt"));
        project = sandbox.makeFile(QStringLiteral("drop/folder/sub/film.rmpj"));
        empty = sandbox.makeFolder(QStringLiteral("drop/empty"));
    }

    static QList<QUrl> urls(const QStringList& paths) {
        QList<QUrl> result;
        for (const QString& path : paths)
            result << QUrl::fromLocalFile(path);
        return result;
    }

    SettingsSandbox sandbox;
    QString clip, folder, inner, deeper, project, empty;
};

TEST_F(MimeUtilsTest, SupportedFileTest) {
    struct Case {
        const char* name;
        QList<QUrl> urls;
        bool acceptFolders;
        bool supported;
    };
    const Case cases[] = {
        {"no urls", {}, true, false},
        {"matching file", urls({clip}), false, true},
        {"upper-case suffix", urls({"/nowhere/MOVIE.MP4"}), false, true},
        {"other kind", urls({"/nowhere/notes.txt"}), true, false},
        {"folder when folders are accepted", urls({empty}), true, true},
        {"folder when they are not", urls({empty}), false, false},
        {"later url matches", urls({"/nowhere/x.txt", clip}), false, true},
        {"web address", {QUrl(QStringLiteral("https://example.org/a.mp4"))}, true, false},
        {"path without suffix", urls({"/nowhere/mp4"}), false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MimeUtils::isUrlListContainsSupportedFile(c.urls, videoPatterns, c.acceptFolders), c.supported)
            << c.name;
}

TEST_F(MimeUtilsTest, ForeignAndEmptyPayloadsAreRefused) {
    QMimeData textOnly;
    textOnly.setText(clip);
    QMimeData foreign;
    foreign.setData(QStringLiteral("x-application/OverlayPreset-serialized"), QByteArray("\x00\xff junk", 7));
    QMimeData emptyData;
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/film.rmpj")), QUrl(QStringLiteral("ftp://h/a.mp4"))});

    const QMimeData* payloads[] = {nullptr, &textOnly, &foreign, &emptyData, &remote};
    for (const QMimeData* data : payloads) {
        EXPECT_FALSE(MimeUtils::isMimeDataContainsSupportedFile(data, videoPatterns, true));
        EXPECT_FALSE(MimeUtils::isMimeDataContainsProjectFiles(data));
        EXPECT_EQ(MimeUtils::extractFiles(data, videoPatterns), QStringList());
        EXPECT_EQ(MimeUtils::extractProjectFiles(data), QStringList());
    }
}

TEST_F(MimeUtilsTest, DropOfFilesAndAFolder) {
    QMimeData data;
    MimeUtils::packFiles(&data, {clip, folder, "/nowhere/missing.mov", sandbox.makeFile("drop/x.txt")});
    EXPECT_TRUE(MimeUtils::isMimeDataContainsSupportedFile(&data, videoPatterns, false));
    EXPECT_EQ(MimeUtils::extractFiles(&data, videoPatterns),
              (QStringList{clip, inner, deeper, "/nowhere/missing.mov"}));
}

TEST_F(MimeUtilsTest, FolderWithoutMatchesIsSupportedButGivesNothing) {
    QMimeData data;
    MimeUtils::packFiles(&data, {empty});
    EXPECT_TRUE(MimeUtils::isMimeDataContainsSupportedFile(&data, videoPatterns, true));
    EXPECT_EQ(MimeUtils::extractFiles(&data, videoPatterns), QStringList());
}

TEST_F(MimeUtilsTest, ProjectFilesOfADrop) {
    QMimeData folderOnly;
    MimeUtils::packFiles(&folderOnly, {folder});
    EXPECT_FALSE(MimeUtils::isMimeDataContainsProjectFiles(&folderOnly));
    EXPECT_EQ(MimeUtils::extractProjectFiles(&folderOnly), QStringList{project});

    QMimeData projectFile;
    MimeUtils::packFiles(&projectFile, {clip, project});
    EXPECT_TRUE(MimeUtils::isMimeDataContainsProjectFiles(&projectFile));
    EXPECT_EQ(MimeUtils::extractProjectFiles(&projectFile), QStringList{project});
}

TEST_F(MimeUtilsTest, ContentPackagesAreOnlyListed) {
    const QString package = sandbox.makeFile(QStringLiteral("drop/pack.kpack"));
    QMimeData data;
    MimeUtils::packFiles(&data, {package});
    const QSet<QString> packages = {QStringLiteral("*.kpack")};
    EXPECT_TRUE(MimeUtils::isMimeDataContainsSupportedFile(&data, packages, false));
    EXPECT_EQ(MimeUtils::extractFiles(&data, packages), QStringList{package});
    EXPECT_TRUE(QFile::exists(package));
}

TEST_F(MimeUtilsTest, NoProjectExtensionMatchesNothing) {
    sandbox.customize(QStringLiteral("ProjectFileExtension"), QString());
    const QString bare = sandbox.makeFile(QStringLiteral("drop/folder/README"));
    QMimeData data;
    MimeUtils::packFiles(&data, {bare, folder});
    EXPECT_FALSE(MimeUtils::isMimeDataContainsProjectFiles(&data));
    EXPECT_EQ(MimeUtils::extractProjectFiles(&data), QStringList());
}

TEST_F(MimeUtilsTest, PackFilesReplacesTheUrls) {
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://example.org/old"))});
    MimeUtils::packFiles(&data, {"/a/one.mp4", "/b/two words.mov"});
    EXPECT_EQ(data.urls(), (QList<QUrl>{QUrl::fromLocalFile("/a/one.mp4"), QUrl::fromLocalFile("/b/two words.mov")}));
    MimeUtils::packFiles(nullptr, {"/a/one.mp4"});
}

TEST_F(MimeUtilsTest, ParseDirectoryWithFilters) {
    EXPECT_EQ(MimeUtils::parseDirectory(folder, {"*.mp4"}), QStringList{inner});
    EXPECT_EQ(MimeUtils::parseDirectory(folder, {}), QStringList());
    EXPECT_EQ(MimeUtils::parseDirectory(folder + "/missing", {"*.mp4"}), QStringList());
}

}  // namespace
