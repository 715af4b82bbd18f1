#include "MainWindowFixture.h"
#include "ProjectRepack.h"

#include <logic/Bundle/BundleDescription.h>
#include <logic/Bundle/DescriptionParseRules.h>
#include <logic/Bundle/ZipImpl/ZipWriter.h>
#include <view/Timeline/TimelineWidget.h>

#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <EventLoop.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QAction>

#include <sys/stat.h>

namespace MainWindowTests {
namespace {

using TimelineProviderTest = MainWindowFixture;

const QString loadErrorTitle = QStringLiteral("Can't load project file");

TEST_F(TimelineProviderTest, TheProjectNameIsTheFileNameBeforeItsLastDot) {
    EXPECT_EQ(provider().projectName(), "");
    const std::pair<QString, QString> rows[] = {
        {"Holiday.rmpj", "Holiday"},
        {"Trip.to.sea.rmpj", "Trip.to.sea"},
        {"Plain", "Plain"},
    };
    for (const auto& [file, name] : rows) {
        const QString path = projectFile(file);
        ASSERT_TRUE(provider().save(path)) << file.toStdString();
        EXPECT_EQ(provider().projectPath(), path);
        EXPECT_EQ(provider().projectName(), name) << file.toStdString();
    }
    EXPECT_FALSE(provider().save(QString())) << "an empty path fails at once";
}

TEST_F(TimelineProviderTest, SelectionAndPlayheadAreThoseTheUserSet) {
    EXPECT_TRUE(provider().selectedItems().empty());
    EXPECT_EQ(provider().markerPosition(), 0);
    addClip(clip());
    ASSERT_TRUE(lengthBecomes(3000));
    child<TimelineWidget>("timeline")->selectAll();
    std::set<const Timeline::Clip*> all;
    for (const auto& entry : timeline()->clips)
        all.insert(entry.first);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return provider().selectedItems() == all; }));

    child<QAction>("actionGoForward")->trigger();
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return provider().markerPosition() == 500; }));
    child<QAction>("actionGoBackward")->trigger();
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return provider().markerPosition() == 0; }));
}

TEST_F(TimelineProviderTest, AProjectWithAllItsMediaLoadsWithoutAQuestion) {
    const QString path = projectFile("whole.rmpj");
    writeProject(path, 2);
    QString loaded;
    QObject::connect(window.get(), &MainWindow::projectLoaded, [&](const QString& p) { loaded = p; });
    window->loadProject(path);
    EXPECT_EQ(clipCount(), 4) << "two clips with their linked sound";
    EXPECT_FALSE(provider().isBusy());
    EXPECT_EQ(loaded, path);
    EXPECT_FALSE(provider().isModified());
    EXPECT_TRUE(boxes.shown.empty());
}

// A project of the current version lacks no field that its writer wrote:
// what is gone is told once, and the rest opens.
TEST_F(TimelineProviderTest, WhatCouldNotBeReadOfAProjectIsToldOnceAndTheRestOpens) {
    const QString whole = projectFile("whole.rmpj");
    writeProject(whole, 1);
    const QString damaged = projectFile("damaged.rmpj");
    bool edited = false;
    TestSupport::repack(whole, damaged, [&](const QString& name, QByteArray bytes) {
        if (name == QLatin1String("project.xml"))
            edited = TestSupport::replaceFirst(bytes, QStringLiteral(R"(<duration type="int64_t"[^>]*/>)"));
        return bytes;
    });
    ASSERT_TRUE(edited);

    window->loadProject(damaged);
    EXPECT_EQ(clipCount(), 2) << "the clip with its linked sound";
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Project partly read");
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Some parts of the project file '%1' could not be read. The project opens without them.")
                  .arg(damaged));
    const QStringList lines = boxes.shown[0].detail.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.filter(QStringLiteral("The field \"duration\" of type \"int64_t\" in ")).size(), 1)
        << boxes.shown[0].detail.toStdString();
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return !provider().isBusy(); }));

    boxes.shown.clear();
    window->loadProject(whole);
    EXPECT_EQ(clipCount(), 2);
    EXPECT_TRUE(boxes.shown.empty()) << "a whole project opens without a word";
}

// A project of one clip whose file was moved away after the save.
class MissingMediaTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (IsSkipped())
            return;
        const QString media = sandbox.makeFolder(QStringLiteral("media"));
        original = media + QStringLiteral("/clip.mp4");
        ASSERT_TRUE(QFile::copy(clip(), original));
        addClip(original);
        project = projectFile("missing.rmpj");
        ASSERT_TRUE(provider().save(project));
        ASSERT_TRUE(window->newProject());
        moved = sandbox.makeFolder(QStringLiteral("moved")) + QStringLiteral("/clip.mp4");
        ASSERT_TRUE(QFile::rename(original, moved));
    }

    QString original;
    QString moved;
    QString project;
};

TEST_F(MissingMediaTest, AMissingFileThatTheUserLocatesIsReplaced) {
    boxes.answer(QStringLiteral("Browse"));
    answerFiles({moved});
    window->loadProject(project);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Can't open the file");
    ASSERT_GT(clipCount(), 0);
    for (const auto& [clip, timing] : timeline()->clips)
        EXPECT_EQ(QString(*clip->file->path), moved);
    EXPECT_FALSE(provider().isBusy());
}

// The project names, where its clip's file was, something that is no file
// to open; the first question says what it is.
TEST_F(MissingMediaTest, APathThatIsNoFileIsNamedForWhatItIs) {
    const QString pipe = sandbox.makeFolder(QStringLiteral("media")) + QStringLiteral("/pipe.mp4");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = sandbox.makeFolder(QStringLiteral("a.folder.mp4"));
    const QString notRegular = QStringLiteral("The file %1 can not be opened: it is not a regular file. Click Browse "
                                              "to find the file to use instead.");
    const struct {
        QString path;
        QString text;
    } cases[] = {
        {pipe, notRegular.arg(pipe)},
        {QStringLiteral("/dev/zero"), notRegular.arg(QStringLiteral("/dev/zero"))},
        {folder, notRegular.arg(folder)},
        {QStringLiteral("http://example.org/clips/clip.mp4?a=1&b=2"),
         QStringLiteral("The file http://example.org/clips/clip.mp4?a=1&amp;b=2 can not be opened: it is a web "
                        "address, not a file on this computer. Click Browse to find the file on this computer.")},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString odd = projectFile(QStringLiteral("odd-%1.rmpj").arg(++n));
        TestSupport::repack(project, odd, [&](const QString&, QByteArray bytes) {
            return bytes.replace(original.toUtf8(), c.path.toHtmlEscaped().toUtf8());
        });
        boxes.shown.clear();
        boxes.answer(QStringLiteral("Abort"));
        window->loadProject(odd);
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown[0].title, "Can't open the file");
        EXPECT_EQ(boxes.shown[0].text, c.text);
        EXPECT_FALSE(provider().isBusy());
    }
}

// The project file still names the old path: the relinked project asks to
// be saved, is autosaved, and once saved opens without a question.
TEST_F(MissingMediaTest, ARelinkedProjectIsModifiedUntilSavedAndThenOpensWithTheNewPaths) {
    boxes.answer(QStringLiteral("Browse"));
    answerFiles({moved});
    window->loadProject(project);
    ASSERT_GT(clipCount(), 0);
    EXPECT_TRUE(provider().isModified());
    EXPECT_TRUE(window->isWindowModified()) << "the title shows the change";
    EXPECT_FALSE(QFileInfo(provider().autoSavePath()).isFile());
    states->periodic();
    EXPECT_TRUE(QFileInfo(provider().autoSavePath()).isFile()) << "the autosave keeps the relink";

    boxes.answer(QStringLiteral("Save"));
    EXPECT_TRUE(window->close());
    ASSERT_EQ(boxes.titled(QStringLiteral("Save project")).size(), 1u);
    EXPECT_EQ(provider().projectPath(), project);
    dropWindow();

    makeWindow();
    boxes.shown.clear();
    window->loadProject(project);
    EXPECT_TRUE(boxes.shown.empty()) << "no file to look for any more";
    ASSERT_GT(clipCount(), 0);
    for (const auto& [clip, timing] : timeline()->clips)
        EXPECT_EQ(QString(*clip->file->path), moved);
    EXPECT_FALSE(provider().isModified());
}

TEST_F(MissingMediaTest, GivingUpTheSearchAbortsTheLoad) {
    boxes.answer(QStringLiteral("Abort"));
    window->loadProject(project);
    ASSERT_EQ(boxes.shown.size(), 1u) << "no adapted-version message";
    EXPECT_EQ(clipCount(), 0);
    EXPECT_FALSE(provider().isBusy());
    EXPECT_TRUE(provider().projectPath().isEmpty());
}

TEST_F(TimelineProviderTest, ACorruptFileIsReportedOnceAndTheLoadReturns) {
    addClip(clip());
    ASSERT_TRUE(provider().save(projectFile("kept.rmpj")));
    // Under the project extension and under another, which alone would
    // bring the basic-version message.
    for (const char* name : {"<b>broken.rmpj", "broken.rmpb"}) {
        const QString path = projectFile(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a project");
        file.close();
        boxes.shown.clear();
        window->loadProject(path);
        // One failure, one message.
        ASSERT_EQ(boxes.shown.size(), 1u) << name;
        const std::vector<Message> errors = boxes.titled(loadErrorTitle);
        ASSERT_EQ(errors.size(), 1u) << name;
        EXPECT_EQ(errors[0].text, QStringLiteral("Cannot open the project file '%1'. Wrong format or corrupted file.")
                                           .arg(path.toHtmlEscaped()));
        // The message box runs the event loop, which may remove the load
        // state before the load returns.
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return !provider().isBusy(); }));
        EXPECT_EQ(clipCount(), 2) << "the open project stays";
    }
}

TEST_F(TimelineProviderTest, AProjectThatIsNotThereIsReportedByName) {
    addClip(clip());
    const QString path = projectFile("gone.rmpj");
    window->loadProject(path);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !provider().isBusy(); }));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, loadErrorTitle);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("The project file '%1' was not found.").arg(path));
    EXPECT_EQ(clipCount(), 2) << "the open project stays";
}

// A bundle whose description states `version`, with `project` as its project entry.
QString bundleOfVersion(const QString& path, const QString& version, const QByteArray& project = "<project/>") {
    auto zip = std::make_shared<Bundle::ZipWriter>(path);
    zip->AddContent(QStringLiteral("versions.xml"),
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<versions>\n    <project file=\"project.xml\" "
                    "version=\"" + version.toUtf8() + "\"/>\n</versions>\n");
    zip->AddContent(QStringLiteral("project.xml"), project);
    zip->Commit();
    return path;
}

TEST_F(TimelineProviderTest, ARefusedFileIsReportedForWhatItIs) {
    const int depth = 300;
    const QByteArray deep = "<Archive>" + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth) +
                            "</Archive>";
    // The product is named once.
    const auto newer = [&](const QString& path) {
        return QStringLiteral("The project file '%1' was made by a newer version of Korvel Reelmont and cannot be "
                              "opened in this version.")
            .arg(path);
    };
    const auto corrupt = [](const QString& path) {
        return QStringLiteral("Cannot open the project file '%1'. Wrong format or corrupted file.").arg(path);
    };
    const QString obsolete = QStringLiteral(
        "This project was created using an older version of Korvel Reelmont and cannot be opened in the current "
        "version.");
    // A project.xml that would unpack to far more than it takes in the file.
    const QByteArray inflating = "<project/>" + QByteArray(4 << 20, ' ');
    const struct {
        QString path;
        QString version;
        QByteArray project;
        QString text;
        // In the detail shown on request; none when empty.
        QString reason;
    } cases[] = {
        {projectFile("first.rmpj"), QStringLiteral("1"), "<project/>", obsolete, {}},
        {projectFile("newer.rmpj"), QStringLiteral("24"), "<project/>", newer(projectFile("newer.rmpj")), {}},
        {projectFile("far.rmpj"), QStringLiteral("99999999999"), "<project/>", newer(projectFile("far.rmpj")), {}},
        {projectFile("deep.rmpj"), QStringLiteral("22"), deep, corrupt(projectFile("deep.rmpj")),
         QStringLiteral("nest more than 256 levels deep")},
        {projectFile("words.rmpj"), QStringLiteral("twenty"), "<project/>", corrupt(projectFile("words.rmpj")),
         QStringLiteral("is not a project file")},
        {projectFile("huge.rmpj"), QStringLiteral("22"), inflating, corrupt(projectFile("huge.rmpj")),
         QStringLiteral("is too large to open")},
    };
    addClip(clip());
    const int clips = clipCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        bundleOfVersion(c.path, c.version, c.project);
        boxes.shown.clear();
        window->loadProject(c.path);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return !provider().isBusy(); }));
        // One message for each failure.
        ASSERT_EQ(boxes.shown.size(), 1u);
        const std::vector<Message> errors = boxes.titled(loadErrorTitle);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].text, c.text);
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(errors[0].detail.isEmpty()) << errors[0].detail.toStdString();
        } else {
            EXPECT_TRUE(errors[0].detail.contains(c.reason)) << errors[0].detail.toStdString();
        }
        EXPECT_EQ(clipCount(), clips) << "the open project stays";
    }
}

TEST_F(TimelineProviderTest, AProjectUnderAnotherExtensionOpensAsABasicVersionCopy) {
    const QString path = projectFile("basic.rmpj");
    writeProject(path, 1);
    const QString basic = projectFile("basic.rmpb");
    ASSERT_TRUE(QFile::copy(path, basic));
    window->loadProject(basic);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Basic Version Project");
    EXPECT_EQ(clipCount(), 2);
    EXPECT_TRUE(provider().projectPath().isEmpty()) << "a copy to save";
}

}  // namespace
}  // namespace MainWindowTests
