// Project files: a graph with its images and blobs saved and read back, the
// entries and description of the file, the versions it is read in, and
// saves that fail half-way without touching the previous file.
#include "BundleSample.h"
#include "BundleTestSupport.h"

#include <logic/Bundle/BundleDescription.h>
#include <logic/Bundle/ZipImpl/ZipWriter.h>
#include <logic/State/DeserializeHolder.h>
#include <logic/State/ProjectFile.h>

#include <basekit/Exception.h>
#include <interface/Serialize/ArchiveError.h>
#include <interface/Serialize/ISerializable.h>
#include <interface/Serialize/ObjectStorage.h>
#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>
#include <quazip5/quazip.h>

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using BundleTest::deleteChain;
using BundleTest::listTree;
using BundleTest::Page;
using BundleTest::readFile;
using BundleTest::writeFile;

QStringList zipEntries(const QString& path) {
    QuaZip zip(path);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdUnzip))
        return {};
    QStringList names;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile())
        names << zip.getCurrentFileName();
    return names;
}

Page* readProject(const QString& path, Serialize::ObjectStorage& storage) {
    State::DeserializeHolder holder(path, storage);
    Serialize::ISerializable* root = nullptr;
    static_cast<Serialize::IDeserializer&>(holder) & root;
    return dynamic_cast<Page*>(root);
}

// Two pages: the first shows one picture in both fields, the second has its
// own picture, a blob and no thumbnail.
class ProjectFileTest : public ::testing::Test {
protected:
    ProjectFileTest()
        : title_(QString::fromUtf8("Première")),
          picture_(BundleTest::filledPicture(16, 9, qRgb(30, 60, 90))),
          // Translucent, in values that premultiplied storage keeps exactly.
          other_(BundleTest::filledPicture(5, 5, qRgba(255, 0, 255, 128))),
          data_(QByteArray("\x00\xff blob", 7)) {
        first_.title = &title_;
        first_.picture = &picture_;
        first_.thumbnail = &picture_;
        first_.next = &second_;
        second_.picture = &other_;
        second_.data = &data_;
    }

    QString path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    // A project file whose description states `version`, holding `manifest`.
    void writeProjectOfVersion(const QString& target, int version, const QByteArray& manifest) {
        auto zip = std::make_shared<Bundle::ZipWriter>(target);
        Bundle::WriteVersionsFile(version, zip, createParseRules());
        zip->AddContent(QStringLiteral("project.xml"), manifest);
        zip->Commit();
    }

    QTemporaryDir dir_;
    const Types::String title_;
    const Types::Image picture_;
    const Types::Image other_;
    const Types::Blob data_;
    Page first_;
    Page second_;
};

TEST_F(ProjectFileTest, AGraphWithImagesAndBlobsReadsBackEqual) {
    ASSERT_TRUE(State::WriteBundle(path("p.rmpj"), &first_));
    Serialize::ObjectStorage storage;
    Page* back = readProject(path("p.rmpj"), storage);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(BundleTest::sameChain(&first_, back));
    EXPECT_EQ(back->next->thumbnail, nullptr);
    deleteChain(back);
}

TEST_F(ProjectFileTest, EntriesComeInTheirOrderUnderTheirNames) {
    ASSERT_TRUE(State::WriteBundle(path("p.rmpj"), &first_));
    const QStringList entries = zipEntries(path("p.rmpj"));
    ASSERT_EQ(entries.size(), 5) << entries.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(entries.first(), QStringLiteral("versions.xml"));
    EXPECT_EQ(entries.last(), QStringLiteral("project.xml"));
    const QString uuid = QStringLiteral("\\{[0-9a-f-]{36}\\}");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^images/%1\\.png$").arg(uuid)).match(entries[1]).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^images/%1\\.png$").arg(uuid)).match(entries[2]).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^blob/%1\\.blob$").arg(uuid)).match(entries[3]).hasMatch());
    EXPECT_NE(entries[1], entries[2]);

    EXPECT_EQ(State::GetBundleVersion(path("p.rmpj")), 23);
    EXPECT_EQ(State::GetBundleVersion(path("p.rmpj")), State::GetSupportedMaxVersion());
    EXPECT_EQ(State::GetSupportedMinVersion(), 2);
}

TEST_F(ProjectFileTest, AGraphWithoutContentHasTwoEntries) {
    Page plain;
    ASSERT_TRUE(State::WriteBundle(path("plain.rmpj"), &plain));
    EXPECT_EQ(zipEntries(path("plain.rmpj")), QStringList({QStringLiteral("versions.xml"), QStringLiteral("project.xml")}));
}

TEST_F(ProjectFileTest, FilesThatStateNoVersionHaveVersionZero) {
    ASSERT_TRUE(writeFile(path("empty"), QByteArray()));
    ASSERT_TRUE(writeFile(path("text"), "a text file"));
    auto zip = std::make_shared<Bundle::ZipWriter>(path("bare.zip"));
    zip->AddContent(QStringLiteral("project.xml"), "<Archive/>");
    zip->Commit();
    for (const char* name : {"empty", "text", "missing", "bare.zip"})
        EXPECT_EQ(State::GetBundleVersion(path(name)), 0) << name;
}

TEST_F(ProjectFileTest, SavingIntoAMissingFolderCreatesIt) {
    EXPECT_TRUE(State::WriteBundle(path("new/folder/p.rmpj"), &first_));
    EXPECT_EQ(State::GetBundleVersion(path("new/folder/p.rmpj")), 23);
}

TEST_F(ProjectFileTest, ASaveThatCanNotCreateTheFileFails) {
    ASSERT_TRUE(writeFile(path("file"), "a file, not a folder"));
    EXPECT_FALSE(State::WriteBundle(path("file/p.rmpj"), &first_));
    EXPECT_EQ(readFile(path("file")), QByteArray("a file, not a folder"));
}

TEST_F(ProjectFileTest, VersionsUpToTheCurrentAreRead) {
    Page plain;
    QMap<QString, QByteArray> contents;
    QByteArray manifest;
    State::WriteBundle(manifest, contents, &plain);

    writeProjectOfVersion(path("v23.rmpj"), 23, manifest);
    Serialize::ObjectStorage storage;
    std::unique_ptr<Page> read(readProject(path("v23.rmpj"), storage));
    EXPECT_NE(read, nullptr);

    // Older versions are migrated, whatever they are; newer ones are not.
    for (int version : {22, 14, 2, 0}) {
        const QString target = dir_.filePath(QStringLiteral("v%1.rmpj").arg(version));
        writeProjectOfVersion(target, version, manifest);
        std::unique_ptr<Page> old(readProject(target, storage));
        EXPECT_NE(old, nullptr) << "version " << version;
    }
    writeProjectOfVersion(path("v24.rmpj"), 24, manifest);
    try {
        readProject(path("v24.rmpj"), storage);
        ADD_FAILURE() << "version 24 was read";
    } catch (const Korvel::Exception& error) {
        EXPECT_EQ(std::string(error.what()), "Can not read a project of version 24: it is newer than version 23");
    }
    // A zip without a description states no version.
    EXPECT_THROW(readProject(path("missing.rmpj"), storage), Korvel::Exception);
}

TEST_F(ProjectFileTest, AManifestThatIsNoArchiveIsAnArchiveError) {
    writeProjectOfVersion(path("p.rmpj"), 23, "<not an archive");
    Serialize::ObjectStorage storage;
    EXPECT_THROW(readProject(path("p.rmpj"), storage), Serialize::ArchiveError);
}

TEST_F(ProjectFileTest, AMemoryCopyIsEqualWithNewObjects) {
    QByteArray archive;
    QMap<QString, QByteArray> contents;
    State::WriteBundle(archive, contents, &first_);
    EXPECT_EQ(contents.size(), 3);

    Serialize::ObjectStorage storage;
    Serialize::ISerializable* root = nullptr;
    {
        State::DeserializeHolder holder(archive, contents, storage);
        static_cast<Serialize::IDeserializer&>(holder) & root;
    }
    Page* copy = dynamic_cast<Page*>(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(BundleTest::sameChain(&first_, copy));
    EXPECT_NE(copy, &first_);
    EXPECT_NE(copy->GetObjectId(), first_.GetObjectId());
    EXPECT_NE(copy->next->GetObjectId(), second_.GetObjectId());
    EXPECT_NE(copy->picture, &picture_);
    deleteChain(copy);
}

// A page whose archiving throws: the system's exception or another one.
class FailingPage : public Page {
public:
    explicit FailingPage(bool systemException) : systemException_(systemException) {}

    void Serialize(Serialize::ISerializer&) const override {
        if (systemException_)
            KORVEL_THROW(Korvel::Exception(), "The page can not be archived");
        throw std::runtime_error("The page can not be archived");
    }

private:
    const bool systemException_;
};

// Lets no file of this process grow past `bytes`, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_;
    void (*previousHandler_)(int);
};

class FailedSaveTest : public ProjectFileTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(State::WriteBundle(path("p.rmpj"), &first_));
        previous_ = readFile(path("p.rmpj"));
    }

    // The previous project, byte for byte, and nothing else beside it.
    void expectPreviousProject() {
        EXPECT_EQ(readFile(path("p.rmpj")), previous_);
        EXPECT_EQ(listTree(dir_.path()), QStringList({QStringLiteral("p.rmpj")}));
    }

    QByteArray previous_;
};

TEST_F(FailedSaveTest, AFullDiskLeavesThePreviousFile) {
    QByteArray noise(3 << 20, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    const Types::Blob large(noise);
    second_.data = &large;
    {
        FileSizeLimit limit(1 << 20);
        EXPECT_FALSE(State::WriteBundle(path("p.rmpj"), &first_));
    }
    expectPreviousProject();
    // With room again the same save succeeds.
    EXPECT_TRUE(State::WriteBundle(path("p.rmpj"), &first_));
}

TEST_F(FailedSaveTest, AnEntryThatThrowsLeavesThePreviousFile) {
    FailingPage failing(true);
    second_.next = &failing;
    EXPECT_FALSE(State::WriteBundle(path("p.rmpj"), &first_));
    expectPreviousProject();
}

TEST_F(FailedSaveTest, OtherExceptionsPassThroughAndLeaveThePreviousFile) {
    FailingPage failing(false);
    second_.next = &failing;
    EXPECT_THROW(State::WriteBundle(path("p.rmpj"), &first_), std::runtime_error);
    expectPreviousProject();
}

// A save killed before its file took the project's place leaves a part of
// a recognised name; the next save into the folder removes it, and leaves
// the user's own files.
TEST_F(ProjectFileTest, ThePartOfAKilledSaveGoesWithTheNextSaveThere) {
    ASSERT_TRUE(State::WriteBundle(path("p.rmpj"), &first_));
    const QByteArray saved = readFile(path("p.rmpj"));
    writeFile(path("p.rmpj.part"), "the user's");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Bundle::ZipWriter killed(path("p.rmpj"));
        killed.AddContent(QStringLiteral("project.xml"), "<Archive/>");
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const QStringList left = listTree(dir_.path()).filter(QRegularExpression(R"(^p\.rmpj\.reelmont-.{6}\.part$)"));
    ASSERT_EQ(left.size(), 1) << listTree(dir_.path()).join(' ').toStdString();

    ASSERT_TRUE(State::WriteBundle(path("q.rmpj"), &second_));
    EXPECT_EQ(listTree(dir_.path()), QStringList({"p.rmpj", "p.rmpj.part", "q.rmpj"}));
    EXPECT_EQ(readFile(path("p.rmpj")), saved);
    EXPECT_EQ(readFile(path("p.rmpj.part")), "the user's");
}

// A save keeps the permissions the user gave the project file; a first one
// gives those of any new file.
TEST_F(ProjectFileTest, ASaveKeepsThePermissionsOfTheFileItReplaces) {
    ASSERT_TRUE(State::WriteBundle(path("p.rmpj"), &first_));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const QFile::Permissions fresh = QFileInfo(path("p.rmpj")).permissions();
    EXPECT_EQ(bool(fresh & QFile::ReadOther), !(mask & 04));
    EXPECT_EQ(bool(fresh & QFile::WriteGroup), !(mask & 020));
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    ASSERT_TRUE(QFile::setPermissions(path("p.rmpj"), own));
    ASSERT_TRUE(State::WriteBundle(path("p.rmpj"), &second_));
    EXPECT_EQ(QFileInfo(path("p.rmpj")).permissions(), own);
}

}  // namespace
