// The user's projects around the autosave: a new project, a crash and the
// recovery question never empty or delete what the user saved, and a save
// that fails says once why.
#include "MainWindowFixture.h"

#include <dialogs/StartDialog/StartDialog.h>
#include <settings/Filesystem.h>
#include <settings/RecentPaths.h>
#include <settings/Settings.h>

#include <EventLoop.h>
#include <SmallDisk.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtWidgets/QAction>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace MainWindowTests {
namespace {

const QString recovery = QStringLiteral("Recover editing session");

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files under the folders and what they hold: what a crash leaves.
using Files = QMap<QString, QByteArray>;

class KeptProjectTest : public MainWindowFixture {
protected:
    QStringList folders() const { return {QFileInfo(projectFile("x")).absolutePath(), autosaveFolder}; }

    Files files() const {
        Files found;
        for (const QString& folder : folders())
            for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
                const QString path = it.next();
                found.insert(path, contentOf(path));
            }
        return found;
    }

    QStringList autosaves(const Files& files) const {
        QStringList found;
        for (const QString& path : files.keys())
            if (path.contains(QStringLiteral("autosave")) || path.startsWith(autosaveFolder))
                found << path;
        return found;
    }

    void trigger(const char* action) { child<QAction>(action)->trigger(); }

    // Whether the window's title comes to name the project.
    bool titleNames(const QString& name) const {
        return TestSupport::pumpUntil([&] { return window->windowTitle().contains(QStringLiteral(" - ") + name); });
    }

    // The project as the user saves it through Save As.
    void saveAs(const QString& typed) {
        answerFiles({typed});
        trigger("actionSaveProjectAs");
        TestSupport::settle();
    }

    // The run ends without its window closing, with the files as `left`
    // holds them; the next run starts as the program starts it, over the
    // last project and the last autosave, and the recovery question, when
    // it comes, is answered with `answer`.
    void crashAndStart(const Files& left, const QString& lastAutoSave, const QString& answer) {
        dropWindow();
        dropControllers();
        for (const QString& path : files().keys())
            if (!left.contains(path))
                QFile::remove(path);
        for (auto it = left.cbegin(); it != left.cend(); ++it) {
            QFile file(it.key());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(it.value());
        }
        makeControllers();
        states->setLastAutoSave(lastAutoSave);
        states->setMostRecentProject(Filesystem::recentProjects().value(0));
        makeWindow();
        if (provider().hasAutoSave())
            boxes.answer(answer);
        window->start();
        TestSupport::settle();
    }

    // Opens the project and gives its clip count; -1 when it did not open.
    int clipsIn(const QString& project) {
        if (!window->newProject())
            return -1;
        window->loadProject(project);
        return provider().projectPath() == project ? clipCount() : -1;
    }
};

// A saved project with 2 clips, left with Ctrl+N for the start dialog, as
// the user left it or with an edit that the user drops ("Don't save").
struct NewRow {
    const char* name;
    bool edited;
};

class NewProjectOverSavedTest : public KeptProjectTest, public testing::WithParamInterface<NewRow> {};

TEST_P(NewProjectOverSavedTest, TheStartDialogLeavesTheProjectWholeAndACrashMeanwhileRecoversNothingEmptier) {
    const NewRow& row = GetParam();
    const QString project = projectFile(QStringLiteral("trip.rmpj"));
    addClip(clip(1));
    addClip(clip(2));
    saveAs(project);
    ASSERT_EQ(provider().projectPath(), project);
    ASSERT_TRUE(titleNames(QStringLiteral("trip")));
    const int savedClips = clipCount();
    if (row.edited) {
        addClip(clip(3));
        boxes.answer(QStringLiteral("Don't save"));
    }
    const int shownClips = clipCount();

    Settings::setDontShowStartDialog(false);
    int clipsBehind = -1;
    bool modifiedBehind = !row.edited;
    QString titleBehind;
    Files left;
    whenModal<StartDialog>([&](StartDialog& dialog) {
        TestSupport::settle();
        clipsBehind = clipCount();
        modifiedBehind = window->isWindowModified();
        titleBehind = window->windowTitle();
        // An autosave tick while the dialog is up, then a crash.
        states->periodic();
        left = files();
        dialog.reject();
    });
    trigger("actionNewProject");
    Settings::setDontShowStartDialog(true);
    TestSupport::settle();

    EXPECT_EQ(clipsBehind, shownClips) << "the project stays as it was behind the dialog";
    EXPECT_EQ(modifiedBehind, row.edited);
    EXPECT_TRUE(titleBehind.contains(QStringLiteral(" - trip"))) << titleBehind.toStdString();
    EXPECT_EQ(autosaves(left), QStringList()) << "nothing of the project is autosaved meanwhile";
    EXPECT_EQ(clipCount(), 0) << "the new project follows the dialog";
    EXPECT_TRUE(provider().projectPath().isEmpty());
    EXPECT_FALSE(provider().isModified());

    crashAndStart(left, QString(), QStringLiteral("Yes"));
    if (provider().projectPath() != project)
        window->openProject(project);
    EXPECT_EQ(provider().projectPath(), project);
    EXPECT_EQ(clipCount(), savedClips) << "the project comes back whole";
    trigger("actionSaveProject");
    EXPECT_EQ(clipsIn(project), savedClips) << "and Ctrl+S writes it whole";
    EXPECT_TRUE(boxes.titled(recovery).empty()) << "there was nothing to recover";
}

INSTANTIATE_TEST_SUITE_P(Projects, NewProjectOverSavedTest,
                         testing::Values(NewRow{"Unchanged", false}, NewRow{"EditedNotSaved", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A project the user saves as "autosave" where the Save dialog opens, then
// untitled work autosaved, a crash and each answer to the recovery question.
struct RecoveryRow {
    const char* name;
    bool restore;
};

class UserFileNamedAutosaveTest : public KeptProjectTest, public testing::WithParamInterface<RecoveryRow> {};

TEST_P(UserFileNamedAutosaveTest, StaysTheUsersProjectThroughUntitledWorkACrashAndTheRecovery) {
    const RecoveryRow& row = GetParam();
    // The Save dialog opens in the project folder.
    const QString user = projectFile(QStringLiteral("autosave.rmpj"));
    Settings::setProjectPath(QFileInfo(user).absolutePath());
    addClip(clip(1));
    addClip(clip(2));
    const int userClips = clipCount();
    saveAs(projectFile(QStringLiteral("autosave")));
    ASSERT_EQ(provider().projectPath(), user);
    const QByteArray saved = contentOf(user);
    ASSERT_FALSE(saved.isEmpty());

    EXPECT_EQ(clipsIn(user), userClips);
    EXPECT_FALSE(provider().isModified()) << "opened as the user's project, not as an autosave";
    EXPECT_TRUE(titleNames(QStringLiteral("autosave"))) << window->windowTitle().toStdString();

    // Untitled work, autosaved.
    trigger("actionNewProject");
    addClip(clip(3));
    const int untitledClips = clipCount();
    states->periodic();
    const QString untitled = provider().autoSavePath();
    ASSERT_TRUE(QFileInfo(untitled).size() > 0) << untitled.toStdString();
    EXPECT_NE(QFileInfo(untitled).absoluteFilePath(), QFileInfo(user).absoluteFilePath());
    EXPECT_EQ(contentOf(user), saved);

    crashAndStart(files(), untitled, row.restore ? QStringLiteral("Yes") : QStringLiteral("No"));
    EXPECT_EQ(boxes.titled(recovery).size(), 1u);
    if (row.restore) {
        EXPECT_EQ(clipCount(), untitledClips) << "the untitled work is back";
        EXPECT_TRUE(provider().projectPath().isEmpty());
        EXPECT_TRUE(provider().isModified());
    } else {
        EXPECT_EQ(clipCount(), 0);
        EXPECT_FALSE(QFile::exists(untitled)) << "the declined autosave goes";
    }
    EXPECT_EQ(contentOf(user), saved) << "the user's file is the same, byte for byte";
    if (row.restore)
        boxes.answer(QStringLiteral("Don't save"));
    EXPECT_EQ(clipsIn(user), userClips);
}

INSTANTIATE_TEST_SUITE_P(Answers, UserFileNamedAutosaveTest,
                         testing::Values(RecoveryRow{"Restored", true}, RecoveryRow{"Declined", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Save As where no file can be written: one message, with the cause.
TEST_F(KeptProjectTest, ASaveAsThatCanNotWriteSaysOnceWhy) {
    TestSupport::SmallDisk readOnlyDisk(64, true);
    QString readOnly = readOnlyDisk.folder();
    const QString permissionOnly = sandbox.makeFolder(QStringLiteral("locked"));
    if (!readOnlyDisk.refusal().isEmpty()) {
        // Without a disk of its own, a folder without write permission,
        // which only a root user may write all the same.
        if (geteuid() == 0)
            GTEST_SKIP() << readOnlyDisk.refusal().toStdString();
        ASSERT_EQ(chmod(QFile::encodeName(permissionOnly).constData(), 0555), 0);
        readOnly = permissionOnly;
    }
    const QString taken = sandbox.makeFolder(QStringLiteral("films/taken.rmpj"));
    const struct {
        const char* name;
        QString typed;
        QString target;
        QString cause;
    } cases[] = {
        {"read-only folder", readOnly + QStringLiteral("/film"), readOnly + QStringLiteral("/film.rmpj"),
         QStringLiteral("The folder %1 is read-only.").arg(readOnly)},
        {"a folder of the name", taken, taken, QStringLiteral("A folder has the name of the file.")},
    };
    addClip(clip(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        saveAs(c.typed);
        const std::vector<Message> told = boxes.titled(QStringLiteral("Can not save project file"));
        ASSERT_EQ(boxes.shown.size(), 1u);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].text,
                  QStringLiteral("<p>Can not save project on path</p><p>%1</p><p>%2</p>").arg(c.target, c.cause));
        EXPECT_TRUE(provider().isModified());
        EXPECT_TRUE(provider().projectPath().isEmpty());
    }
    chmod(QFile::encodeName(permissionOnly).constData(), 0755);
}

}  // namespace
}  // namespace MainWindowTests
