#include "ModalAnswer.h"
#include "SettingsSandbox.h"

#include <settings/FileDialogs.h>
#include <settings/Filesystem.h>
#include <settings/Settings.h>

#include <util/Dialog/Dialog.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QFileDialog>
#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileSystemModel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

class FileDialogsTest : public testing::Test {
protected:
    void SetUp() override {
        Dialog::initialize(false);
        sandbox.customize(QStringLiteral("ProjectFileExtension"), QStringLiteral("rmpj"));
    }

    SettingsSandbox sandbox;
    Shown shown;
};

TEST_F(FileDialogsTest, MediaFilesWithACaptureProjectAndADvdFile) {
    const QString clip = sandbox.makeFile(QStringLiteral("in/clip.mp4"));
    const QString project = sandbox.makeFolder(QStringLiteral("in/take.kvproj"));
    const QString b = sandbox.makeFile(QStringLiteral("in/take.kvproj/b.krec"));
    const QString a = sandbox.makeFile(QStringLiteral("in/take.kvproj/A.krec"));
    sandbox.makeFile(QStringLiteral("in/take.kvproj/notes.txt"));
    const QString dvd = sandbox.makeFile(QStringLiteral("in/VTS<b>_01.VOB"));

    QString warning;
    answerFileDialog(shown, {project, dvd, clip});
    whenModal<QMessageBox>([&warning](QMessageBox& box) {
        warning = box.text();
        box.accept();
    });
    const QStringList files = Filesystem::openFiles(Filesystem::VideoKind | Filesystem::AudioKind | Filesystem::ImageKind);

    EXPECT_EQ(files, (QStringList{clip, a, b}));
    EXPECT_EQ(Settings::lastAddMediaPath(), QFileInfo(clip).absolutePath());
    EXPECT_EQ(warning, "Cannot open files: " + dvd.toHtmlEscaped());
    EXPECT_EQ(shown.caption, QStringLiteral("Open Media Files"));
    EXPECT_TRUE(shown.hidesFilterDetails);
    ASSERT_EQ(shown.filters.size(), 5);
    EXPECT_TRUE(shown.filters[0].startsWith(QStringLiteral("Media Files (*.mp4;*.jpeg;*.mp3;...)(*.mp4 ")));
    EXPECT_TRUE(shown.filters[0].endsWith(QStringLiteral(" *.kvproj)")));
    EXPECT_TRUE(shown.filters[1].startsWith(QStringLiteral("Video Files (*.mp4;*.avi;*.mov;...) (*.mp4 ")));
    EXPECT_TRUE(shown.filters[2].startsWith(QStringLiteral("Image Files (")));
    EXPECT_TRUE(shown.filters[3].startsWith(QStringLiteral("Audio Files (")));
    EXPECT_EQ(shown.filters[4], QStringLiteral("All Files (*.*)"));
}

TEST_F(FileDialogsTest, OnlyACaptureProjectRemembersTheProjectFolder) {
    const QString project = sandbox.makeFolder(QStringLiteral("in/take.kvproj"));
    const QString recording = sandbox.makeFile(QStringLiteral("in/take.kvproj/a.krec"));
    answerFileDialog(shown, {project});
    EXPECT_EQ(Filesystem::openFiles(7), QStringList{recording});
    EXPECT_EQ(Settings::lastAddMediaPath(), project);
}

TEST_F(FileDialogsTest, SingleKindsStartInTheirFoldersWithoutACombinedEntry) {
    struct Case {
        int kinds;
        QString caption;
        QString folder;
        int filters;
    };
    const QString remembered = sandbox.makeFolder(QStringLiteral("remembered"));
    Settings::setLastAddAudioPath(remembered);
    const Case cases[] = {
        {1, "Open Video Files", QStandardPaths::writableLocation(QStandardPaths::MoviesLocation), 2},
        {2, "Open Audio Files", remembered, 2},
        {4, "Open Image Files", QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), 2},
        {0, "Open Media Files", QStandardPaths::writableLocation(QStandardPaths::MoviesLocation), 1},
        {3, "Open Media Files", QStandardPaths::writableLocation(QStandardPaths::MoviesLocation), 4},
    };
    for (const auto& c : cases) {
        answerFileDialog(shown, {});
        EXPECT_EQ(Filesystem::openFiles(c.kinds), QStringList()) << c.kinds;
        EXPECT_EQ(shown.caption, c.caption) << c.kinds;
        if (QFileInfo(c.folder).isDir()) {
            EXPECT_EQ(shown.folder, QDir(c.folder).absolutePath()) << c.kinds;
        }
        EXPECT_EQ(shown.filters.size(), c.filters) << c.kinds;
        EXPECT_EQ(shown.filters.last(), QStringLiteral("All Files (*.*)")) << c.kinds;
    }
    EXPECT_EQ(Settings::lastAddMediaPath(), QString());
    EXPECT_EQ(Settings::lastAddVideoPath(), QString());
}

TEST_F(FileDialogsTest, OnlyDvdFilesGiveNothingAndRememberNothing) {
    const QString dvd = sandbox.makeFile(QStringLiteral("in/VTS_01_1.vob"));
    answerFileDialog(shown, {dvd});
    whenModal<QMessageBox>([](QMessageBox& box) { box.accept(); });
    EXPECT_EQ(Filesystem::openFiles(Filesystem::VideoKind), QStringList());
    EXPECT_EQ(Settings::lastAddVideoPath(), QString());
}

TEST_F(FileDialogsTest, OpenDirectoryRemembersTheFolderAbove) {
    const QString clips = sandbox.makeFolder(QStringLiteral("a/Clips"));
    const QString clip = sandbox.makeFile(QStringLiteral("a/Clips/x.mov"));
    const QString photo = sandbox.makeFile(QStringLiteral("a/Clips/sub/p.JPG"));
    sandbox.makeFile(QStringLiteral("a/Clips/readme.txt"));

    answerFileDialog(shown, {clips});
    EXPECT_EQ(Filesystem::openDirectory(), (QStringList{clip, photo}));
    EXPECT_EQ(Settings::lastAddDirectoryPath(), QFileInfo(clips).absolutePath());
    EXPECT_EQ(shown.caption, QStringLiteral("Open Folder"));
    EXPECT_TRUE(shown.foldersOnly);

    answerFileDialog(shown, {clips});
    EXPECT_EQ(Filesystem::openDirectoryAllImages(), QStringList{photo});
    EXPECT_EQ(Settings::lastAddImageDirectoryPath(), QFileInfo(clips).absolutePath());

    Settings::setLastAddDirectoryPath(QStringLiteral("/kept"));
    answerFileDialog(shown, {});
    EXPECT_EQ(Filesystem::openDirectory(), QStringList());
    EXPECT_EQ(Settings::lastAddDirectoryPath(), QStringLiteral("/kept"));
}

TEST_F(FileDialogsTest, BrowseDirectoryStartsAtTheClosestFolder) {
    const QString existing = sandbox.makeFolder(QStringLiteral("b/c"));
    const QString chosen = sandbox.makeFolder(QStringLiteral("chosen"));
    answerFileDialog(shown, {chosen + "/"});
    EXPECT_EQ(Filesystem::browseDirectory(existing + "/missing/deeper"), chosen);
    EXPECT_EQ(shown.folder, existing);
    EXPECT_EQ(shown.caption, QStringLiteral("Select Folder"));
}

// A remembered folder that is gone: each chooser opens in the nearest
// folder that exists, with no name typed.
TEST_F(FileDialogsTest, ChoosersOfAFolderThatIsGoneOpenInTheNearestOne) {
    const QString kept = sandbox.makeFolder(QStringLiteral("kept"));
    const QString gone = kept + QStringLiteral("/gone/deeper");
    Settings::setLastAddVideoPath(gone);
    Settings::setLastAddMediaPath(gone);
    Settings::setLastAddDirectoryPath(gone);
    Settings::setLastAddImageDirectoryPath(gone);
    const struct {
        const char* what;
        std::function<void()> open;
    } choosers[] = {
        {"video files", [] { Filesystem::openFiles(Filesystem::VideoKind); }},
        {"media files", [] { Filesystem::openFiles(Filesystem::VideoKind | Filesystem::AudioKind); }},
        {"a folder", [] { Filesystem::openDirectory(); }},
        {"a folder of images", [] { Filesystem::openDirectoryAllImages(); }},
    };
    for (const auto& chooser : choosers) {
        shown = Shown();
        answerFileDialog(shown, {});
        chooser.open();
        EXPECT_EQ(shown.folder, kept) << chooser.what;
        EXPECT_EQ(shown.typedName, QString()) << chooser.what;
    }
}

TEST_F(FileDialogsTest, ClosestPathWalksDownAsFarAsFoldersExist) {
    const QString base = sandbox.makeFolder(QStringLiteral("walk/x/y"));
    const QString walk = sandbox.makeFolder(QStringLiteral("walk"));
    struct Case {
        QString path;
        QString expected;
    };
    const Case cases[] = {
        {base, base},
        {base + "/missing", base},
        {walk + "/missing/y", walk},
        {walk + "/missing/x", walk + "/x"},
        {walk + "/x/file.mp4", walk + "/x"},
        {"", ""},
        {"/", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Filesystem::closestPath(c.path), c.expected) << c.path.toStdString();
}

TEST_F(FileDialogsTest, OpenProjectCreatesTheProjectFolderAndCleansTheAnswer) {
    const QString projects = sandbox.makeFolder(QStringLiteral("home")) + "/Projects";
    Settings::setProjectPath(projects);
    const QString project = sandbox.makeFile(QStringLiteral("home/film.rmpj"));
    answerFileDialog(shown, {project});
    EXPECT_EQ(Filesystem::openProject(QString()), project);
    EXPECT_TRUE(QFileInfo(projects).isDir());
    EXPECT_EQ(shown.folder, projects);
    EXPECT_EQ(shown.caption, QStringLiteral("Open Project"));
    EXPECT_EQ(shown.filters, QStringList{QStringLiteral("Project files (*.rmpj)")});
}

TEST_F(FileDialogsTest, SaveProjectProposesTheDefaultName) {
    const QString projects = sandbox.makeFolder(QStringLiteral("home")) + "/Projects";
    Settings::setProjectPath(projects);
    answerFileDialog(shown, {});
    EXPECT_EQ(Filesystem::saveProject(QString()), QString());
    EXPECT_TRUE(QFileInfo(projects).isDir());
    EXPECT_EQ(shown.folder, projects);
    EXPECT_EQ(shown.typedName, QStringLiteral("New Project.rmpj"));
    EXPECT_EQ(shown.caption, QStringLiteral("Save Project"));
    EXPECT_EQ(shown.filters, QStringList{QStringLiteral("Project files (*.rmpj)")});
}

TEST_F(FileDialogsTest, SaveProjectGivesANameWithoutExtensionTheProjectExtension) {
    const QString projects = sandbox.makeFolder(QStringLiteral("home")) + "/Projects";
    const QString dotted = sandbox.makeFolder(QStringLiteral("jane.doe/Videos"));
    const struct {
        QString folder;
        QString typed;
        QString saved;
    } cases[] = {
        {projects, QStringLiteral("myproject"), projects + "/myproject.rmpj"},
        {projects, projects + "/trip", projects + "/trip.rmpj"},
        {projects, QStringLiteral("film.rmpj"), projects + "/film.rmpj"},
        {dotted, QStringLiteral("film"), dotted + "/film.rmpj"},
        {projects, dotted + "/film", dotted + "/film.rmpj"},
        {dotted, QStringLiteral("Trip v1.2"), dotted + "/Trip v1.2.rmpj"},
        {dotted, QStringLiteral("loud.RMPJ"), dotted + "/loud.RMPJ"},
    };
    for (const auto& c : cases) {
        Settings::setProjectPath(c.folder);
        answerFileDialog(shown, {c.typed});
        const QString saved = Filesystem::saveProject(QString());
        EXPECT_EQ(saved, c.saved) << c.typed.toStdString();
        QFile(saved).open(QIODevice::WriteOnly);
        EXPECT_EQ(Filesystem::extractProjectFiles({saved}), QStringList{saved}) << "recognised as a project";
    }
}

// Typed and confirmed as with the Save button, so that the dialog's own
// checks run on the name that gets the extension.
TEST_F(FileDialogsTest, SavingOverAnExistingProjectOfTheNameTypedAsks) {
    const QString dotted = sandbox.makeFolder(QStringLiteral("jane.doe/Videos"));
    const QString existing = sandbox.makeFile(QStringLiteral("jane.doe/Videos/Trip v1.2.rmpj"));
    Settings::setProjectPath(dotted);
    for (const bool replace : {false, true}) {
        QString question;
        whenModal<QFileDialog>([&question, replace](QFileDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!edit) {
                ADD_FAILURE() << "no name field";
                dialog.reject();
                return;
            }
            // Qt reads the folder on a thread of its own, and the name typed
            // picks the project from what it has read.
            auto* model = dialog.findChild<QFileSystemModel*>();
            const bool read = QTest::qWaitFor(
                [&] { return model && model->rowCount(model->index(dialog.directory().absolutePath())) > 0; }, 10000);
            EXPECT_TRUE(read) << "the folder was never read";
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("Trip v1.2"));
            // The completion offered for the name typed.
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            whenModal<QMessageBox>([&question, &dialog, replace](QMessageBox& box) {
                question = box.text();
                box.button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                if (!replace)
                    dialog.reject();
            });
            // What Save does. Qt enables the button from its own reading of
            // the folder, which a busy machine may leave undone for long.
            static_cast<QDialog&>(dialog).accept();
        });
        const QString saved = Filesystem::saveProject(QString());
        EXPECT_TRUE(question.contains(QStringLiteral("Trip v1.2.rmpj"))) << question.toStdString();
        EXPECT_EQ(saved, replace ? existing : QString());
    }
}

TEST_F(FileDialogsTest, TheOpenDialogListsAProjectWithTheExtensionInCapitals) {
    const QString folder = sandbox.makeFolder(QStringLiteral("jane.doe/Projects"));
    const QString project = sandbox.makeFile(QStringLiteral("jane.doe/Projects/LOUD.RMPJ"));
    sandbox.makeFile(QStringLiteral("jane.doe/Projects/clip.mp4"));
    QStringList listed;
    whenModal<QFileDialog>([&listed](QFileDialog& dialog) {
        auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        // The folder is read on a thread; the dialog lists what passes its filter.
        if (!view || !buttons || !QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) > 0; })) {
            dialog.reject();
            return;
        }
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            listed << view->model()->index(row, 0, root).data().toString();
        view->setCurrentIndex(view->model()->index(0, 0, view->rootIndex()));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
    });
    EXPECT_EQ(Filesystem::openProject(folder), project);
    EXPECT_EQ(listed, QStringList{QStringLiteral("LOUD.RMPJ")});
}

TEST_F(FileDialogsTest, MissingFileSearchByKind) {
    const QString folder = sandbox.makeFolder(QStringLiteral("old"));
    const QString replacement = sandbox.makeFile(QStringLiteral("new/a.mp4"));

    EXPECT_EQ(Filesystem::findMissingFile(folder + "/disc.VOB"), QString());
    EXPECT_EQ(Filesystem::findMissingFile(folder + "/notes.txt"), QString());

    answerFileDialog(shown, {replacement});
    EXPECT_EQ(Filesystem::findMissingFile(folder + "/a.MP4"), replacement);
    EXPECT_EQ(shown.caption, QStringLiteral("Find missing file: a.MP4"));
    EXPECT_EQ(shown.folder, folder);
    EXPECT_EQ(shown.filters.size(), 2);

    answerFileDialog(shown, {});
    EXPECT_EQ(Filesystem::findMissingFile(folder + "/gone/song.mp3"), QString());
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (QFileInfo(music).isDir()) {
        EXPECT_EQ(shown.folder, QDir(music).absolutePath());
    }
}

// An answer no window took goes with the test that set it up; left polling,
// it would answer a later test's window into the earlier test's freed state.
QPointer<QTimer> leftWaiting;

TEST(ModalAnswerTest, AnAnswerNoWindowTookIsSetUp) {
    leftWaiting = whenModal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(leftWaiting.isNull());
}

TEST(ModalAnswerTest, AndGoesWithItsTest) {
    EXPECT_TRUE(leftWaiting.isNull());
}

}  // namespace
