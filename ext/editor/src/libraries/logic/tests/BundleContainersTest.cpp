// Zip and folder bundles: contents written and read back, the zip written
// whole or not at all, and names that would leave a bundle.
#include "BundleTestSupport.h"
#include "DeviceReads.h"
#include "RawZip.h"

#include <logic/Bundle/FlatImpl/FlatReader.h>
#include <logic/Bundle/FlatImpl/FlatWriter.h>
#include <logic/Bundle/ZipImpl/ArchiveDevice.h>
#include <logic/Bundle/ZipImpl/ZipReader.h>
#include <logic/Bundle/ZipImpl/ZipTools.h>
#include <logic/Bundle/ZipImpl/ZipWriter.h>

#include <basekit/Exception.h>

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

namespace {

using BundleTest::listTree;
using BundleTest::readFile;
using BundleTest::writeFile;

class BundleContainersTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    QTemporaryDir dir_;
};

TEST_F(BundleContainersTest, ZipContentsReadBackWhole) {
    const QByteArray large(300000, 'x');
    {
        Bundle::ZipWriter writer(path("a.zip"));
        EXPECT_TRUE(writer.AddContent(QStringLiteral("project.xml"), "<Archive/>"));
        EXPECT_TRUE(writer.AddContent(QStringLiteral("images/{1}.png"), large));
        EXPECT_TRUE(writer.AddContent(QStringLiteral("blob/empty.blob"), QByteArray()));
        EXPECT_TRUE(writer.AddContent(QString::fromUtf8("Überblick.xml"), "ü"));
        writer.Commit();
    }
    const Bundle::ZipReader reader(path("a.zip"));
    QByteArray content = "before";
    EXPECT_TRUE(reader.GetContent(QStringLiteral("images/{1}.png"), content));
    EXPECT_EQ(content, large);
    EXPECT_TRUE(reader.GetContent(QStringLiteral("blob/empty.blob"), content));
    EXPECT_TRUE(content.isEmpty());
    EXPECT_TRUE(reader.GetContent(QString::fromUtf8("Überblick.xml"), content));
    EXPECT_EQ(content, QByteArray("ü"));
    EXPECT_TRUE(reader.GetContent(QStringLiteral("project.xml"), content));
    EXPECT_EQ(content, QByteArray("<Archive/>"));

    content = "kept";
    EXPECT_FALSE(reader.GetContent(QStringLiteral("PROJECT.XML"), content));
    EXPECT_FALSE(reader.GetContent(QStringLiteral("missing"), content));
    EXPECT_FALSE(reader.GetContent(QString(), content));
    EXPECT_EQ(content, QByteArray("kept"));
}

TEST_F(BundleContainersTest, ZipReaderOnWhatIsNoZipReadsNothing) {
    ASSERT_TRUE(writeFile(path("text.zip"), "not a zip at all"));
    ASSERT_TRUE(writeFile(path("empty.zip"), QByteArray()));
    for (const char* name : {"missing.zip", "text.zip", "empty.zip"}) {
        const Bundle::ZipReader reader(path(name));
        QByteArray content = "kept";
        EXPECT_FALSE(reader.GetContent(QStringLiteral("project.xml"), content)) << name;
        EXPECT_FALSE(reader.GetContent(QStringLiteral("project.xml"), content)) << name;
        EXPECT_EQ(content, QByteArray("kept")) << name;
    }
}

// A small archive is read whole, a larger one through a window; the reader
// finds the same entries in both.
TEST_F(BundleContainersTest, ZipReaderReadsSmallAndLargeArchivesAlike) {
    for (const int size : {3000, int(Bundle::kWholeArchiveSize)}) {
        SCOPED_TRACE(size);
        const QByteArray data = DeviceReads::patternOf(size);
        RawZip::Entry packed{"packed.xml", QByteArray(size, 'p')};
        packed.deflate = true;
        ASSERT_TRUE(writeFile(path("sized.zip"), RawZip::build({RawZip::Entry{"first.txt", "first"},
                                                                 RawZip::Entry{"data.bin", data}, packed,
                                                                 RawZip::Entry{"last.txt", "last"}})));
        const Bundle::ZipReader reader(path("sized.zip"));
        QByteArray content;
        EXPECT_TRUE(reader.GetContent(QStringLiteral("last.txt"), content));
        EXPECT_EQ(content, QByteArray("last"));
        EXPECT_TRUE(reader.GetContent(QStringLiteral("data.bin"), content));
        EXPECT_EQ(content, data);
        EXPECT_TRUE(reader.GetContent(QStringLiteral("packed.xml"), content));
        EXPECT_EQ(content, QByteArray(size, 'p'));
        EXPECT_TRUE(reader.GetContent(QStringLiteral("first.txt"), content));
        EXPECT_EQ(content, QByteArray("first"));
    }
}

TEST_F(BundleContainersTest, ZipReaderReadsAnArchiveThatAppearsAfterAFailedRead) {
    const Bundle::ZipReader reader(path("later.zip"));
    QByteArray content;
    EXPECT_FALSE(reader.GetContent(QStringLiteral("project.xml"), content));
    ASSERT_TRUE(writeFile(path("later.zip"), "not yet a zip"));
    EXPECT_FALSE(reader.GetContent(QStringLiteral("project.xml"), content));
    ASSERT_TRUE(writeFile(path("later.zip"), RawZip::build({RawZip::Entry{"project.xml", "<Archive/>"}})));
    EXPECT_TRUE(reader.GetContent(QStringLiteral("project.xml"), content));
    EXPECT_EQ(content, QByteArray("<Archive/>"));
}

TEST_F(BundleContainersTest, ZipReaderRefusesEntriesThatAreDamagedOrTooLarge) {
    RawZip::Entry wrongCrc{"crc.txt", "content"};
    wrongCrc.statedCrc = 7;
    RawZip::Entry understated = RawZip::zeros("understated", 1 << 20);
    understated.statedSize = 10;
    RawZip::Entry overstated{"overstated", "short"};
    overstated.statedSize = 50;
    ASSERT_TRUE(writeFile(path("damaged.zip"), RawZip::build({wrongCrc, understated, overstated,
                                                               RawZip::zeros("bomb", 4 << 20),
                                                               RawZip::Entry{"fine.txt", "fine"}})));
    const Bundle::ZipReader reader(path("damaged.zip"), 1 << 20);
    QByteArray content;
    for (const char* name : {"crc.txt", "understated", "overstated", "bomb"})
        EXPECT_FALSE(reader.GetContent(QLatin1String(name), content)) << name;
    EXPECT_TRUE(reader.GetContent(QStringLiteral("fine.txt"), content));
    EXPECT_EQ(content, QByteArray("fine"));
}

// What an entry states is checked before it is inflated: its size against
// the limit, and against its compressed size. Real contents pass.
TEST_F(BundleContainersTest, ZipReaderRefusesEntriesThatStateTooMuchBeforeInflating) {
    // An archive-like text of distinct lines compresses far less than zeros.
    QByteArray archive = "<Archive>";
    for (int id = 1; archive.size() < (3 << 20); ++id)
        archive += "<RootObject type=\"Timeline::Clip\" objectId=\"" + QByteArray::number(id) +
                   "\"><volume type=\"int32_t\" value=\"" + QByteArray::number(id % 101) + "\"/></RootObject>\n";
    archive += "</Archive>";
    RawZip::Entry project{"project.xml", archive};
    project.deflate = true;
    RawZip::Entry honestGiB{"gib.xml", QByteArray(1000, 'x')};
    honestGiB.statedSize = qint64(1) << 30;
    ASSERT_TRUE(writeFile(path("stated.zip"),
                          RawZip::build({project, RawZip::zeros("packed.xml", 8 << 20),
                                         RawZip::zeros("small.xml", 1 << 19), honestGiB})));
    const Bundle::ZipReader reader(path("stated.zip"));
    QByteArray content;
    EXPECT_TRUE(reader.GetContent(QStringLiteral("project.xml"), content));
    EXPECT_EQ(content, archive);
    // Below the floor the ratio does not matter.
    EXPECT_TRUE(reader.GetContent(QStringLiteral("small.xml"), content));
    EXPECT_EQ(content.size(), 1 << 19);
    for (const char* name : {"packed.xml", "gib.xml"})
        EXPECT_FALSE(reader.GetContent(QLatin1String(name), content)) << name;
}

TEST_F(BundleContainersTest, ZipReaderRefusesAnArchiveWithOneNameTwice) {
    ASSERT_TRUE(writeFile(path("twice.zip"), RawZip::build({RawZip::Entry{"project.xml", "<first/>"},
                                                             RawZip::Entry{"project.xml", "<second/>"},
                                                             RawZip::Entry{"other.xml", "<other/>"}})));
    const Bundle::ZipReader reader(path("twice.zip"));
    QByteArray content;
    EXPECT_FALSE(reader.GetContent(QStringLiteral("project.xml"), content));
    EXPECT_FALSE(reader.GetContent(QStringLiteral("other.xml"), content));
}

TEST_F(BundleContainersTest, ZipWriterCreatesTheMissingFolder) {
    const QString target = path("new/deeper/a.zip");
    {
        Bundle::ZipWriter writer(target);
        writer.AddContent(QStringLiteral("a"), "a");
        writer.Commit();
    }
    EXPECT_NO_THROW(Bundle::ValidateBundle(target));
}

TEST_F(BundleContainersTest, ThePathChangesOnlyWhenTheArchiveIsCommitted) {
    const QString target = path("project.rmpj");
    ASSERT_TRUE(writeFile(target, "previous project"));
    {
        Bundle::ZipWriter writer(target);
        writer.AddContent(QStringLiteral("a"), "new");
        EXPECT_EQ(readFile(target), QByteArray("previous project"));
        writer.Commit();
        QByteArray content;
        EXPECT_TRUE(Bundle::ZipReader(target).GetContent(QStringLiteral("a"), content));
        EXPECT_EQ(content, QByteArray("new"));
        EXPECT_THROW(writer.Commit(), Korvel::Exception);
        EXPECT_THROW(writer.AddContent(QStringLiteral("b"), "late"), Korvel::Exception);
    }
    // No temporary file stays beside it.
    EXPECT_EQ(listTree(dir_.path()), QStringList({QStringLiteral("project.rmpj")}));
}

TEST_F(BundleContainersTest, AnUncommittedWriterLeavesThePathAsItWas) {
    const QString target = path("project.rmpj");
    ASSERT_TRUE(writeFile(target, "previous project"));
    {
        Bundle::ZipWriter writer(target);
        writer.AddContent(QStringLiteral("a"), QByteArray(100000, 'n'));
    }
    EXPECT_EQ(readFile(target), QByteArray("previous project"));
    {
        Bundle::ZipWriter writer(path("never.rmpj"));
    }
    EXPECT_EQ(listTree(dir_.path()), QStringList({QStringLiteral("project.rmpj")}));
}

TEST_F(BundleContainersTest, AFailedEntryKeepsTheArchiveFromBeingCommitted) {
    const QString target = path("project.rmpj");
    ASSERT_TRUE(writeFile(target, "previous project"));
    Bundle::ZipWriter writer(target);
    writer.AddContent(QStringLiteral("a"), "a");
    for (const char* name : {"../outside", "/absolute", "", "a/../../x"})
        EXPECT_THROW(writer.AddContent(QLatin1String(name), "x"), Korvel::Exception) << name;
    EXPECT_THROW(writer.AddContent(QStringLiteral("b"), "b"), Korvel::Exception);
    EXPECT_THROW(writer.Commit(), Korvel::Exception);
    EXPECT_EQ(readFile(target), QByteArray("previous project"));
}

TEST_F(BundleContainersTest, ZipWriterThatCanNotCreateThrowsAndTouchesNothing) {
    ASSERT_TRUE(writeFile(path("file"), "a file, not a folder"));
    try {
        Bundle::ZipWriter writer(path("file/a.zip"));
        FAIL() << "no exception";
    } catch (const Korvel::Exception& error) {
        EXPECT_EQ(std::string(error.what()), "Can not create ZIP archive " + path("file/a.zip").toStdString());
    }
    EXPECT_EQ(readFile(path("file")), QByteArray("a file, not a folder"));
}

TEST_F(BundleContainersTest, ValidateBundleRefusesATruncatedZip) {
    {
        Bundle::ZipWriter writer(path("whole.zip"));
        writer.AddContent(QStringLiteral("a"), QByteArray(5000, 'a'));
        writer.Commit();
    }
    EXPECT_NO_THROW(Bundle::ValidateBundle(path("whole.zip")));
    const QByteArray whole = readFile(path("whole.zip"));
    ASSERT_TRUE(writeFile(path("cut.zip"), whole.left(whole.size() - 30)));
    try {
        Bundle::ValidateBundle(path("cut.zip"));
        FAIL() << "no exception";
    } catch (const Korvel::Exception& error) {
        const std::string text = error.what();
        EXPECT_EQ(text.rfind("Saved archive " + path("cut.zip").toStdString() + " can not be opened again. Error: ", 0),
                  0u)
            << text;
    }
}

TEST_F(BundleContainersTest, FolderContentsReadBackAndAreReplaced) {
    const QString folder = path("items/My title");
    Bundle::FlatWriter writer(folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(writer.AddContent(QStringLiteral("images/preview.png"), "first"));
    EXPECT_TRUE(writer.AddContent(QStringLiteral("images/preview.png"), "second"));
    EXPECT_TRUE(writer.AddContent(QStringLiteral("config.xml"), QByteArray()));

    const Bundle::FlatReader reader(folder);
    QByteArray content = "before";
    EXPECT_TRUE(reader.GetContent(QStringLiteral("images/preview.png"), content));
    EXPECT_EQ(content, QByteArray("second"));
    EXPECT_TRUE(reader.GetContent(QStringLiteral("config.xml"), content));
    EXPECT_TRUE(content.isEmpty());
    content = "kept";
    EXPECT_FALSE(reader.GetContent(QStringLiteral("missing.xml"), content));
    EXPECT_FALSE(reader.GetContent(QStringLiteral("images"), content));
    EXPECT_EQ(content, QByteArray("kept"));
}

TEST_F(BundleContainersTest, FolderNamesThatLeaveTheBundleAreRefused) {
    const QString folder = path("item");
    ASSERT_TRUE(writeFile(path("secret.txt"), "secret"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
    ASSERT_TRUE(QFile::link(path("secret.txt"), folder + QStringLiteral("/linked.txt")));
    ASSERT_TRUE(QFile::link(dir_.path(), folder + QStringLiteral("/up")));
    ASSERT_TRUE(QFile::link(path("nowhere.txt"), folder + QStringLiteral("/dangling")));
    Bundle::FlatWriter writer(folder);
    const Bundle::FlatReader reader(folder);

    for (const QString& name :
         {QStringLiteral("../secret.txt"), QStringLiteral("sub/../../secret.txt"), path("secret.txt"),
          QStringLiteral("linked.txt"), QStringLiteral("up/secret.txt"), QStringLiteral("dangling"),
          QStringLiteral("up/new/x.txt"), QStringLiteral(".."), QString()}) {
        QByteArray content = "kept";
        EXPECT_FALSE(reader.GetContent(name, content)) << name.toStdString();
        EXPECT_EQ(content, QByteArray("kept"));
        EXPECT_THROW(writer.AddContent(name, "overwritten"), Korvel::Exception) << name.toStdString();
    }
    EXPECT_EQ(readFile(path("secret.txt")), QByteArray("secret"));
    EXPECT_FALSE(QFileInfo::exists(path("nowhere.txt")));
    EXPECT_FALSE(QFileInfo::exists(path("new")));
}

TEST_F(BundleContainersTest, FolderWriterThatCanNotWriteThrows) {
    ASSERT_TRUE(writeFile(path("file"), "a file, not a folder"));
    Bundle::FlatWriter writer(path("file"));
    try {
        writer.AddContent(QStringLiteral("config.xml"), "x");
        FAIL() << "no exception";
    } catch (const Korvel::Exception& error) {
        EXPECT_EQ(std::string(error.what()), "Error while saving archive " + path("file").toStdString());
    }
}

}  // namespace
