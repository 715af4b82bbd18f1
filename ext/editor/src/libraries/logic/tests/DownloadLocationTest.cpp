#include <logic/Download/Location.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <vector>

namespace {

TEST(DownloadLocationTest, AcceptsOnlyPathsThatStayInside) {
    QTemporaryDir dir;
    const QString root = dir.path();
    ASSERT_TRUE(QDir(root).mkpath("imports/music"));
    ASSERT_TRUE(QDir(root).mkpath("stock"));
    ASSERT_TRUE(QDir(root).mkpath("elsewhere"));
    ASSERT_TRUE(QFile::link(root + "/elsewhere", root + "/imports/out"));
    ASSERT_TRUE(QFile::link(root + "/imports/music", root + "/elsewhere/in"));
    ASSERT_TRUE(QFile::link(root + "/gone", root + "/imports/dangling"));
    const QStringList folders{root + "/imports", root + "/stock/"};
    struct Case {
        QString location;
        bool inside;
    };
    const std::vector<Case> cases = {
        {root + "/imports/music/a.wav", true},
        {root + "/imports/new/deeper/a.wav", true},
        {root + "/stock/a.png", true},
        {root + "/imports", false},
        {root + "/imports/", false},
        {root + "/importsX/a.wav", false},
        {root + "/elsewhere/a.wav", false},
        {root + "/imports/../elsewhere/a.wav", false},
        {root + "/imports/music/../a.wav", false},
        {root + "/imports/./a.wav", false},
        {root + "/imports/out/a.wav", false},
        {root + "/imports/dangling/a.wav", false},
        {root + "/elsewhere/in/a.wav", true},
        {"imports/a.wav", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Download::Details::isInsideFolders(c.location, folders), c.inside) << c.location.toStdString();
    EXPECT_FALSE(Download::Details::isInsideFolders(root + "/imports/a.wav", {}));
}

}  // namespace
