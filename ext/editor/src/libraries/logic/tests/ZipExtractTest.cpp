// Unpacking zips into a folder: what a package may hold, and the hostile
// archives that must be refused without a byte landing outside the folder.
#include "BundleTestSupport.h"
#include "RawZip.h"

#include <logic/Bundle/ZipImpl/ZipTools.h>
#include <logic/Bundle/ZipImpl/ZipWriter.h>

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <functional>

namespace {

using BundleTest::listTree;
using BundleTest::readFile;
using BundleTest::writeFile;
using RawZip::Entry;

class ZipExtractTest : public ::testing::Test {
protected:
    QString root() const { return dir_.path(); }
    QString target() const { return dir_.filePath(QStringLiteral("target/unpacked")); }
    QString archive() const { return dir_.filePath(QStringLiteral("in.zip")); }

    QTemporaryDir dir_;
};

Entry file(const QByteArray& name, const QByteArray& data) {
    Entry entry;
    entry.name = name;
    entry.data = data;
    return entry;
}

Entry withMode(Entry entry, quint32 mode) {
    entry.unixMode = mode;
    return entry;
}

Entry statingSize(Entry entry, qint64 size) {
    entry.statedSize = size;
    return entry;
}

Entry statingCrc(Entry entry, qint64 crc) {
    entry.statedCrc = crc;
    return entry;
}

TEST_F(ZipExtractTest, UnpacksFilesAndFoldersUnderTheTarget) {
    {
        Bundle::ZipWriter writer(archive());
        writer.AddContent(QStringLiteral("config.xml"), "<config/>");
        writer.AddContent(QStringLiteral("images/preview.png"), "png");
        writer.AddContent(QStringLiteral("empty.txt"), QByteArray());
        writer.Commit();
    }
    QString error;
    const QStringList files = Bundle::ExtractAll(archive(), target(), &error);

    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    const QDir folder(target());
    EXPECT_EQ(files, QStringList({folder.filePath(QStringLiteral("config.xml")),
                                  folder.filePath(QStringLiteral("images/preview.png")),
                                  folder.filePath(QStringLiteral("empty.txt"))}));
    EXPECT_EQ(readFile(folder.filePath(QStringLiteral("images/preview.png"))), QByteArray("png"));
    EXPECT_EQ(readFile(folder.filePath(QStringLiteral("config.xml"))), QByteArray("<config/>"));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("empty.txt"))));
}

TEST_F(ZipExtractTest, AStoredEntryOfSeveralMegabytesComesOutWhole) {
    // Larger than one piece of the copy, and not a multiple of it.
    QByteArray data((5 << 19) + 7, Qt::Uninitialized);
    for (int i = 0; i < data.size(); ++i)
        data[i] = char((static_cast<unsigned>(i) * 7919u) >> 3);
    ASSERT_TRUE(writeFile(archive(), RawZip::build({file("small.txt", "s"), file("big.bin", data), file("end.txt", "e")})));
    QString error;
    EXPECT_EQ(Bundle::ExtractAll(archive(), target(), &error).size(), 3) << error.toStdString();
    EXPECT_EQ(readFile(target() + QStringLiteral("/big.bin")), data);
    EXPECT_EQ(readFile(target() + QStringLiteral("/end.txt")), QByteArray("e"));
}

TEST_F(ZipExtractTest, FolderEntriesBecomeFolders) {
    ASSERT_TRUE(writeFile(archive(), RawZip::build({withMode(file("data/", ""), 040755), file("data/a.txt", "a")})));
    const QStringList files = Bundle::ExtractAll(archive(), target());
    EXPECT_EQ(files, QStringList({QDir(target()).filePath(QStringLiteral("data/a.txt"))}));
    EXPECT_EQ(listTree(target()), QStringList({QStringLiteral("data"), QStringLiteral("data/a.txt")}));
}

struct HostileCase {
    const char* label;
    std::function<QByteArray(const QString& root)> zip;
    const char* error;
    Bundle::ExtractLimits limits = {};
};

class HostileZipTest : public ZipExtractTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileZipTest, IsRefusedWithItsReasonAndLeavesNothingBehind) {
    const HostileCase& hostile = GetParam();
    ASSERT_TRUE(writeFile(archive(), hostile.zip(root())));
    QString error;
    const QStringList files = Bundle::ExtractAll(archive(), target(), &error, hostile.limits);

    EXPECT_TRUE(files.isEmpty());
    EXPECT_TRUE(error.contains(QLatin1String(hostile.error))) << error.toStdString();
    // Only the archive: nothing written outside the target, and what was
    // unpacked before the refusal is gone, the target folder with it.
    EXPECT_EQ(listTree(root()), QStringList({QStringLiteral("in.zip")}));
}

QByteArray validZip() {
    return RawZip::build({file("a.txt", QByteArray(4000, 'a')), file("b.txt", "b")});
}

INSTANTIATE_TEST_SUITE_P(
    Refused, HostileZipTest,
    ::testing::Values(
        HostileCase{"ParentFolder",
                    [](const QString&) { return RawZip::build({file("a.txt", "a"), file("../escaped.txt", "x")}); },
                    "Entry ../escaped.txt of ZIP archive"},
        HostileCase{"ClimbingThroughASubFolder",
                    [](const QString&) { return RawZip::build({file("sub/../../escaped.txt", "x")}); },
                    "leaves the target folder"},
        HostileCase{"AbsoluteName",
                    [](const QString& root) {
                        return RawZip::build({file(QDir(root).filePath(QStringLiteral("abs.txt")).toUtf8(), "x")});
                    },
                    "leaves the target folder"},
        HostileCase{"Backslashes", [](const QString&) { return RawZip::build({file("..\\escaped.txt", "x")}); },
                    "leaves the target folder"},
        HostileCase{"SymbolicLink",
                    [](const QString& root) { return RawZip::build({withMode(file("link", root.toUtf8()), 0120777)}); },
                    "Entry link of ZIP archive"},
        HostileCase{"LinkThenFileThroughIt",
                    [](const QString& root) {
                        return RawZip::build({withMode(file("link", root.toUtf8()), 0120777), file("link/x", "x")});
                    },
                    "is a symbolic link"},
        HostileCase{"DeviceFile", [](const QString&) { return RawZip::build({withMode(file("tty", ""), 020644)}); },
                    "is not a file or a folder"},
        HostileCase{"DuplicateName",
                    [](const QString&) { return RawZip::build({file("a.txt", "first"), file("a.txt", "second")}); },
                    "Entry a.txt of ZIP archive"},
        HostileCase{"DuplicateOnceCleaned",
                    [](const QString&) { return RawZip::build({file("a/b.txt", "1"), file("a//b.txt", "2")}); },
                    "occurs more than once"},
        HostileCase{"BombStatingItsSize",
                    [](const QString&) { return RawZip::build({RawZip::zeros("bomb", 8 << 20)}); },
                    "expands past 1048576 bytes", {1 << 20, 100}},
        HostileCase{"BombAcrossEntries",
                    [](const QString&) {
                        return RawZip::build({RawZip::zeros("1", 512 << 10), RawZip::zeros("2", 512 << 10),
                                              RawZip::zeros("3", 512 << 10)});
                    },
                    "expands past", {1 << 20, 100}},
        HostileCase{"BombUnderstatingItsSize",
                    [](const QString&) { return RawZip::build({statingSize(RawZip::zeros("bomb", 8 << 20), 100)}); },
                    "Entry bomb of ZIP archive", {1 << 20, 100}},
        HostileCase{"DamagedAfterAGoodFile",
                    [](const QString&) { return RawZip::build({file("good.txt", "good"), statingCrc(file("bad.txt", "bad"), 1)}); },
                    "Entry bad.txt of ZIP archive"},
        HostileCase{"StoredStatingLessThanItHolds",
                    [](const QString&) { return RawZip::build({statingSize(file("s.bin", QByteArray(3000, 's')), 1000)}); },
                    "Entry s.bin of ZIP archive"},
        HostileCase{"StoredStatingMoreThanItHolds",
                    [](const QString&) { return RawZip::build({statingSize(file("s.bin", QByteArray(3000, 's')), 5000)}); },
                    "Entry s.bin of ZIP archive"},
        HostileCase{"TooManyEntries",
                    [](const QString&) { return RawZip::build({file("1", ""), file("2", ""), file("3", "")}); },
                    "holds more than 2 entries", {1 << 20, 2}},
        HostileCase{"Truncated", [](const QString&) { return validZip().left(validZip().size() / 2); },
                    "Can not open ZIP archive"},
        HostileCase{"NotAZip", [](const QString&) { return QByteArray("just text, no archive"); },
                    "Can not open ZIP archive"}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.label); });

TEST_F(ZipExtractTest, ALinkInTheTargetDoesNotLeadEntriesOutside) {
    const QString outside = QDir(root()).filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QDir().mkpath(target()));
    ASSERT_TRUE(QFile::link(outside, QDir(target()).filePath(QStringLiteral("out"))));
    ASSERT_TRUE(writeFile(archive(), RawZip::build({file("out/x.txt", "x"), file("out/deeper/y.txt", "y")})));

    QString error;
    EXPECT_TRUE(Bundle::ExtractAll(archive(), target(), &error).isEmpty());
    EXPECT_TRUE(error.contains(QLatin1String("leaves the target folder"))) << error.toStdString();
    EXPECT_TRUE(listTree(outside).isEmpty());
}

TEST_F(ZipExtractTest, AFileOverALinkInTheTargetIsRefused) {
    const QString secret = QDir(root()).filePath(QStringLiteral("secret.txt"));
    ASSERT_TRUE(writeFile(secret, "secret"));
    ASSERT_TRUE(QDir().mkpath(target()));
    ASSERT_TRUE(QFile::link(secret, QDir(target()).filePath(QStringLiteral("a.txt"))));
    ASSERT_TRUE(writeFile(archive(), RawZip::build({file("a.txt", "overwritten")})));

    EXPECT_TRUE(Bundle::ExtractAll(archive(), target()).isEmpty());
    EXPECT_EQ(readFile(secret), QByteArray("secret"));
}

}  // namespace
