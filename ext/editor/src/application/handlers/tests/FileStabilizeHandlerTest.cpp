// The stabilization of a clip from the tool's request to the timeline,
// through the main window's handler over the program's own controllers: a
// real two-pass job on a generated shaky clip, the dialog driven as a user
// does, undo through the state controller, and the stabilized files on
// disk at cancel and at the end of the run.
#include "MainWindowFixture.h"
#include "ShakyClip.h"

#include <dialogs/StabilizationSetupDialog.h>
#include <logic/Preview/FileEngine.h>
#include <logic/Stabilization/Controller.h>
#include <logic/Stabilization/ExecutorFactory.h>
#include <settings/Settings.h>
#include <view/Player/PlayerControlPanel.h>

#include <interface/Composition/Details/MarkerViewBase.h>
#include <interface/Composition/Marker.h>
#include <interface/Composition/Range.h>
#include <interface/Media/File.h>
#include <interface/Playback/Object.h>
#include <interface/Report/Details/ProgressViewBase.h>
#include <interface/Stabilization/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Messages.h>
#include <interface/Timeline/Object.h>
#include <interface/TrackTypes/TrackType.h>
#include <interface/Types/String.h>

#include <EventLoop.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

namespace {

using namespace MainWindowTests;

// The passed values of every progress window shown.
class ProgressWatch : public Report::Details::ProgressViewBase {
public:
    ProgressWatch() : PubSub::Agent("ProgressWatch") { observeAll(); }
    void progressChanged(const Report::Progress* progress) override { passed.push_back(progress->passed); }
    std::vector<int> passed;
};

// Moves a playhead as the player's slider does.
class Seeker : public Composition::Details::MarkerViewBase {
public:
    Seeker() : PubSub::Agent("Seeker") {}
    void seek(const Composition::Marker* marker, long long position) {
        markerObserve(marker);
        auto chain = change(marker);
        chain->position = position;
        chain->user = true;
    }
};

class FileStabilizeHandlerTest : public MainWindowFixture {
protected:
    void SetUp() override {
        // The previews register with their controller when the window makes them.
        previews = std::make_unique<Preview::Controller<Media::FileTarget>>();
        stabilizer = std::make_unique<Stabilization::Controller>(&creator);
        MainWindowFixture::SetUp();
        if (!window)
            return;
        folder = sandbox.makeFolder(QStringLiteral("stabilized"));
        Settings::setStabilizedFilePath(folder);
        source = QString::fromStdString(StabilizationTests::shakyClip());
    }
    void TearDown() override {
        MainWindowFixture::TearDown();
        stabilizer.reset();
        previews.reset();
    }

    // Adds the shaky clip at the end of the main track; its place there.
    int addShakyClip() {
        const int before = static_cast<int>(timeline()->trackTiming(TrackTypes::MainVideo).size());
        addClip(source);
        return before;
    }
    // The clip at that place of the main track: a change of its file puts a
    // new clip in its place.
    const Timeline::Clip* clip(int place) const {
        const auto timing = timeline()->trackTiming(TrackTypes::MainVideo);
        if (place >= static_cast<int>(timing.size()))
            return nullptr;
        return std::next(timing.begin(), place)->second;
    }
    static void request(const Timeline::Clip* clip, bool stabilize) {
        Timeline::ClipStabilizeRequest message(clip);
        message.stabilize = stabilize;
        PubSub::publish(message);
        TestSupport::settle();
    }
    static std::vector<StabilizationSetupDialog*> dialogs() {
        std::vector<StabilizationSetupDialog*> found;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<StabilizationSetupDialog*>(widget); dialog && dialog->isVisible())
                found.push_back(dialog);
        return found;
    }
    static StabilizationSetupDialog* dialog() {
        const auto found = dialogs();
        return found.size() == 1 ? found.front() : nullptr;
    }
    template <class W>
    static W* in(StabilizationSetupDialog* dialog, const char* name) {
        return dialog->findChild<W*>(QString::fromLatin1(name));
    }
    static void click(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void clickOk(StabilizationSetupDialog* dialog) {
        click(in<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok));
    }
    static QString pathOf(const Timeline::Clip* clip) {
        return clip->file && clip->file->path ? QString(*clip->file->path) : QString();
    }
    static bool progressShown() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(widget) && widget->isVisible())
                return true;
        return false;
    }
    // Waits until the job's result is shown on the "Stabilized" side and
    // its progress window, modal over the dialog, has gone.
    static bool previewed(StabilizationSetupDialog* dialog) {
        return TestSupport::pumpUntil([dialog] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return in<QRadioButton>(dialog, "stabilized")->isChecked() && !progressShown();
        });
    }
    // Waits until the clip at the place plays a stabilized copy.
    bool usesStabilized(int place) {
        return TestSupport::pumpUntil([&] {
            const Timeline::Clip* c = clip(place);
            return c && c->stabilization && c->stabilization->pathStabilized &&
                   pathOf(c) == QString(*c->stabilization->pathStabilized);
        });
    }
    // Waits until the clip at the place plays the source.
    bool usesSource(int place) {
        return TestSupport::pumpUntil([&] { return clip(place) && pathOf(clip(place)) == source; });
    }
    QStringList stabilizedFiles() const {
        return QDir(folder).entryList({QStringLiteral("*.mp4")}, QDir::Files);
    }
    // Starts a job in the open dialog and waits for its preview; the file
    // it wrote, empty when it wrote none.
    QString startAndPreview(StabilizationSetupDialog* open) {
        const QStringList before = stabilizedFiles();
        // The newest file written since the start.
        const auto made = [&] {
            QString newest;
            for (const QString& name : stabilizedFiles()) {
                const QString path = QDir(folder).filePath(name);
                if (!before.contains(name) &&
                    (newest.isEmpty() || QFileInfo(path).lastModified() >= QFileInfo(newest).lastModified()))
                    newest = path;
            }
            return newest;
        };
        click(in<QPushButton>(open, "startButton"));
        // The job's window comes up first: the switch may show an earlier result.
        if (!TestSupport::pumpUntil(progressShown) || !TestSupport::pumpUntil([&] { return !made().isEmpty(); }) ||
            !previewed(open))
            return QString();
        // A changed setting may have started a job of its own beside the
        // button's: the preview is the last one's once no window comes back.
        for (int quiet = 0; quiet < 5;) {
            TestSupport::waitUntil([] { return false; }, std::chrono::milliseconds(100));
            quiet = progressShown() ? 0 : quiet + 1;
            if (quiet == 0 && !previewed(open))
                return QString();
        }
        return made();
    }

    Stabilization::ExecutorFactory creator;
    std::unique_ptr<Preview::Controller<Media::FileTarget>> previews;
    std::unique_ptr<Stabilization::Controller> stabilizer;
    QString folder;
    QString source;
};

TEST_F(FileStabilizeHandlerTest, StartsPreviewsAndAppliesInOneUndoStep) {
    const int place = addShakyClip();
    ASSERT_NE(clip(place), nullptr);
    request(clip(place), true);
    StabilizationSetupDialog* open = dialog();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(in<QSlider>(open, "shakiness")->value(), 5);
    EXPECT_EQ(in<QSlider>(open, "accuracy")->value(), 15);
    EXPECT_TRUE(in<QPushButton>(open, "startButton")->isEnabled());
    EXPECT_TRUE(in<QRadioButton>(open, "origin")->isChecked());

    // A second request while the dialog is open is ignored.
    request(clip(place), true);
    EXPECT_EQ(dialogs().size(), 1u);

    in<QSlider>(open, "shakiness")->setValue(8);
    ProgressWatch progress;
    const QString made = startAndPreview(open);
    ASSERT_FALSE(made.isEmpty());
    ASSERT_GE(progress.passed.size(), 2u);
    EXPECT_GT(progress.passed.back(), progress.passed.front()) << "the progress rose";
    EXPECT_TRUE(QFile::exists(made));

    clickOk(open);
    ASSERT_TRUE(usesStabilized(place));
    const Timeline::Clip* stabilized = clip(place);
    EXPECT_EQ(pathOf(stabilized), made);
    EXPECT_EQ(stabilized->stabilization->shakiness, 8);
    EXPECT_EQ(QString(*stabilized->stabilization->pathOriginal), source);
    EXPECT_TRUE(dialogs().empty());

    window->executeUndo();
    ASSERT_TRUE(usesSource(place));
    EXPECT_EQ(clip(place)->stabilization, nullptr) << "file and settings went back in one step";
}

// Switching between the original and the stabilized view keeps the
// playhead's place in the clip.
TEST_F(FileStabilizeHandlerTest, TheSwitchOfViewsKeepsThePlayheadsPlace) {
    const int place = addShakyClip();
    request(clip(place), true);
    StabilizationSetupDialog* open = dialog();
    ASSERT_NE(open, nullptr);
    ASSERT_FALSE(startAndPreview(open).isEmpty());
    const Playback::Object* playback = child<PlayerControlPanel>("playerControlPanel")->playback();
    ASSERT_NE(playback, nullptr);
    // The place in the bound part of the file that the player shows.
    const auto relative = [playback] {
        const long long from = playback->boundRange ? playback->boundRange->from : 0;
        return playback->position ? playback->position->position - from : -1;
    };
    const long long wanted = 1200;
    for (const char* side : {"origin", "stabilized", "origin"}) {
        SCOPED_TRACE(side);
        const Composition::Marker* before = playback->position;
        ASSERT_NE(before, nullptr);
        Seeker seeker;
        seeker.seek(before, wanted + (playback->boundRange ? playback->boundRange->from : 0));
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return relative() == wanted; }));

        click(in<QRadioButton>(open, side));
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return playback->position != before; }));
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return std::abs(relative() - wanted) <= 40; }))
            << "the playhead is at " << relative();
    }
    click(in<QDialogButtonBox>(open, "buttonBox")->button(QDialogButtonBox::Cancel));
    EXPECT_TRUE(TestSupport::pumpUntil([] { return dialogs().empty(); }));
}

TEST_F(FileStabilizeHandlerTest, SaveWithoutStartStabilizesAndAppliesAndRemovalRestores) {
    const int place = addShakyClip();
    ASSERT_NE(clip(place), nullptr);
    request(clip(place), true);
    StabilizationSetupDialog* open = dialog();
    ASSERT_NE(open, nullptr);
    clickOk(open);
    ASSERT_TRUE(usesStabilized(place));
    EXPECT_TRUE(dialogs().empty()) << "the dialog closes without a further click";
    const QString made = pathOf(clip(place));

    // Save on the unchanged stabilized clip closes as a cancel and keeps its file.
    request(clip(place), true);
    open = dialog();
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(in<QPushButton>(open, "startButton")->isEnabled());
    clickOk(open);
    TestSupport::settle();
    EXPECT_TRUE(dialogs().empty());
    EXPECT_TRUE(QFile::exists(made));
    EXPECT_EQ(pathOf(clip(place)), made);

    request(clip(place), false);
    EXPECT_TRUE(dialogs().empty()) << "a removal opens no dialog";
    ASSERT_TRUE(usesSource(place));
    EXPECT_EQ(clip(place)->stabilization, nullptr);
}

TEST_F(FileStabilizeHandlerTest, CancelRemovesOnlyTheFileItsJobWrote) {
    const int first = addShakyClip();
    ASSERT_NE(clip(first), nullptr);
    request(clip(first), true);
    StabilizationSetupDialog* open = dialog();
    ASSERT_NE(open, nullptr);
    const QString made = startAndPreview(open);
    ASSERT_FALSE(made.isEmpty());
    click(in<QDialogButtonBox>(open, "buttonBox")->button(QDialogButtonBox::Cancel));
    TestSupport::settle();
    EXPECT_TRUE(dialogs().empty());
    EXPECT_FALSE(QFile::exists(made)) << "the file this job made goes at once";

    // The first clip uses the file; a job for a second clip of the same part reuses it.
    request(clip(first), true);
    ASSERT_NE(dialog(), nullptr);
    clickOk(dialog());
    ASSERT_TRUE(usesStabilized(first));
    const QString used = pathOf(clip(first));
    const int second = addShakyClip();
    ASSERT_NE(clip(second), nullptr);
    request(clip(second), true);
    open = dialog();
    ASSERT_NE(open, nullptr);
    click(in<QPushButton>(open, "startButton"));
    ASSERT_TRUE(previewed(open));
    QTest::keyClick(open, Qt::Key_Escape);
    TestSupport::settle();
    EXPECT_TRUE(dialogs().empty());
    EXPECT_TRUE(QFile::exists(used)) << "a reused file serves the first clip still";
}

TEST_F(FileStabilizeHandlerTest, ACancelledJobLeavesTheDialogOpenWithoutAMessage) {
    const int place = addShakyClip();
    ASSERT_NE(clip(place), nullptr);
    request(clip(place), true);
    StabilizationSetupDialog* open = dialog();
    ASSERT_NE(open, nullptr);
    click(in<QPushButton>(open, "startButton"));
    ASSERT_TRUE(TestSupport::pumpUntil(progressShown));
    QProgressDialog* progress = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QProgressDialog*>(widget); window && window->isVisible())
            progress = window;
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return progress->windowTitle() == QStringLiteral("Stabilizing file"); }));
    click(progress->findChild<QPushButton*>());
    ASSERT_TRUE(TestSupport::pumpUntil([] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !progressShown();
    }));
    TestSupport::settle();
    EXPECT_EQ(dialog(), open) << "the dialog stays open";
    EXPECT_TRUE(in<QRadioButton>(open, "origin")->isChecked());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(stabilizedFiles().isEmpty());
    EXPECT_EQ(pathOf(clip(place)), source);
}

TEST_F(FileStabilizeHandlerTest, AFailedJobWarnsOnceAndStaysOnTheOriginal) {
    const int place = addShakyClip();
    ASSERT_NE(clip(place), nullptr);
    // A folder below a plain file can never be made.
    Settings::setStabilizedFilePath(sandbox.makeFile(QStringLiteral("plain-file")) + QStringLiteral("/Stabilized"));
    request(clip(place), true);
    StabilizationSetupDialog* open = dialog();
    ASSERT_NE(open, nullptr);
    click(in<QPushButton>(open, "startButton"));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !boxes.titled(QStringLiteral("Stabilization failed")).empty(); }));
    TestSupport::settle();
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(dialog(), open);
    EXPECT_TRUE(in<QRadioButton>(open, "origin")->isChecked());
    EXPECT_EQ(pathOf(clip(place)), source);
}

// A file that cannot be removed at once: a folder stands in its place.
void block(const QString& path) {
    QFile::remove(path);
    QDir().mkpath(path + QStringLiteral("/inside"));
}
void unblock(const QString& path) {
    QDir(path).removeRecursively();
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

TEST_F(FileStabilizeHandlerTest, AFileThatCannotBeRemovedAtOnceIsRemovedLaterOrLeft) {
    const int place = addShakyClip();
    ASSERT_NE(clip(place), nullptr);
    request(clip(place), true);
    StabilizationSetupDialog* open = dialog();
    ASSERT_NE(open, nullptr);
    const QString later = startAndPreview(open);
    ASSERT_FALSE(later.isEmpty());
    block(later);
    click(in<QDialogButtonBox>(open, "buttonBox")->button(QDialogButtonBox::Cancel));
    ASSERT_TRUE(QFileInfo::exists(later));
    unblock(later);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !QFileInfo::exists(later); }, std::chrono::milliseconds(1000)))
        << "removed by a retry";

    TestSupport::settle();
    request(clip(place), true);
    open = dialog();
    ASSERT_NE(open, nullptr);
    in<QSlider>(open, "shakiness")->setValue(2);
    const QString left = startAndPreview(open);
    ASSERT_FALSE(left.isEmpty());
    block(left);
    click(in<QDialogButtonBox>(open, "buttonBox")->button(QDialogButtonBox::Cancel));
    // The retries give up after two seconds; a file in place after that stays.
    TestSupport::waitUntil([] { return false; }, std::chrono::milliseconds(2500));
    unblock(left);
    TestSupport::waitUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(QFileInfo::exists(left)) << "no retry after giving up";
    dropWindow();
    EXPECT_FALSE(QFileInfo::exists(left)) << "the cleanup at the end of the run removes it";
}

// What is left of each stabilized file when the run ends.
TEST_F(FileStabilizeHandlerTest, FilesAtTheEndOfTheRun) {
    const QString foreign = QDir(folder).filePath(QStringLiteral("other-program.mp4"));
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // One file made and replaced by a later job, so never applied; the
    // later one applied and saved.
    const int saved = addShakyClip();
    ASSERT_NE(clip(saved), nullptr);
    request(clip(saved), true);
    StabilizationSetupDialog* open = dialog();
    ASSERT_NE(open, nullptr);
    const QString unused = startAndPreview(open);
    ASSERT_FALSE(unused.isEmpty());
    in<QSlider>(open, "shakiness")->setValue(9);
    const QString savedFile = startAndPreview(open);
    ASSERT_FALSE(savedFile.isEmpty());
    clickOk(open);
    ASSERT_TRUE(usesStabilized(saved));
    ASSERT_TRUE(provider().save(projectFile(QStringLiteral("kept.rmpj"))));
    TestSupport::settle();

    // Made and applied after the save: only the autosave uses it.
    const int autosaved = addShakyClip();
    ASSERT_NE(clip(autosaved), nullptr);
    request(clip(autosaved), true);
    open = dialog();
    ASSERT_NE(open, nullptr);
    in<QSlider>(open, "accuracy")->setValue(4);
    clickOk(open);
    ASSERT_TRUE(usesStabilized(autosaved));
    const QString autosavedFile = pathOf(clip(autosaved));
    states->periodic();
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return provider().hasAutoSave(); }));

    // Reused: a job for a third clip finds the saved file in place.
    const int third = addShakyClip();
    ASSERT_NE(clip(third), nullptr);
    request(clip(third), true);
    open = dialog();
    ASSERT_NE(open, nullptr);
    in<QSlider>(open, "shakiness")->setValue(9);
    click(in<QPushButton>(open, "startButton"));
    ASSERT_TRUE(previewed(open));
    QTest::keyClick(open, Qt::Key_Escape);

    dropWindow();
    struct Case {
        const char* what;
        QString path;
        bool kept;
    };
    for (const Case& c : {Case{"made and never applied", unused, false},
                          Case{"made, applied in a saved project and reused", savedFile, true},
                          Case{"applied in an unsaved change with an autosave", autosavedFile, true},
                          Case{"made by another program", foreign, true}})
        EXPECT_EQ(QFile::exists(c.path), c.kept) << c.what;
}

// The window going while the dialog holds the player and plays: the
// player's controls go with their controller, before the outputs they draw
// into (a player thread left behind crashed the program at its exit).
TEST_F(FileStabilizeHandlerTest, TheWindowGoingWhileTheDialogPlaysLeavesNoPlayerBehind) {
    const int place = addShakyClip();
    request(clip(place), true);
    StabilizationSetupDialog* open = dialog();
    ASSERT_NE(open, nullptr);
    ASSERT_FALSE(startAndPreview(open).isEmpty());
    click(in<QRadioButton>(open, "stabilized"));
    const Playback::Object* playback = child<PlayerControlPanel>("playerControlPanel")->playback();
    ASSERT_NE(playback, nullptr);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return playback->position != nullptr; }));
    const long long from = playback->position->position;
    child<PlayerControlPanel>("playerControlPanel")->start(true);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return playback->position && playback->position->position > from; }));
}

}  // namespace
