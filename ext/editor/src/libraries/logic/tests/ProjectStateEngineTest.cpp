// The project state of one timeline: undo history with bursts and nested
// transactions, saving that keeps the previous file on failure, and
// autosave files of their own per unsaved project.
#include "BundleSample.h"

#include <logic/State/AutoSavePath.h>
#include <logic/State/Engine.h>
#include <logic/State/SaveError.h>

#include <interface/Types/String.h>
#include <util/KUndoStack.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QUndoCommand>

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Adds `step` to a value on redo and takes it back on undo; recorded as
// applied, as the change recording does.
class StepCommand : public QUndoCommand {
public:
    StepCommand(int& value, int step, QUndoCommand* parent) : QUndoCommand(parent), value_(value), step_(step) {
        value_ += step_;
    }
    void undo() override { value_ -= step_; }
    void redo() override { value_ += step_; }

private:
    int& value_;
    const int step_;
};

class ProjectStateEngineTest : public ::testing::Test {
protected:
    ProjectStateEngineTest() : title_(QStringLiteral("Trip")) { page_.title = &title_; }

    State::AutoSavePlaces places() const {
        return {QStringLiteral("rmpj"), [folder = dir_.path()] { return folder; }, QString()};
    }
    QString path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    // A change of the burst now open.
    void change(State::Engine& engine, int step) {
        new StepCommand(value_, step, engine.scheduledCommand());
        engine.markAsDirty();
    }

    QTemporaryDir dir_;
    Types::String title_;
    BundleTest::Page page_;
    int value_ = 0;
};

TEST_F(ProjectStateEngineTest, OneBurstIsOneUndoStep) {
    State::Engine engine(&page_, 0, places());
    bool created = false;
    engine.scheduledCommand(&created);
    EXPECT_TRUE(created);
    engine.scheduledCommand(&created);
    EXPECT_FALSE(created);
    change(engine, 1);
    change(engine, 10);
    EXPECT_FALSE(engine.canUndo());

    // A request commits the burst before it acts.
    engine.undo();
    EXPECT_EQ(value_, 0);
    EXPECT_FALSE(engine.canUndo());
    EXPECT_TRUE(engine.canRedo());
    engine.redo();
    EXPECT_EQ(value_, 11);

    change(engine, 100);
    engine.commitPending();
    EXPECT_FALSE(engine.hasPending());
    EXPECT_FALSE(engine.canRedo());
    engine.undo();
    EXPECT_EQ(value_, 11);
}

TEST_F(ProjectStateEngineTest, NestedTransactionsCommitAsOneStep) {
    State::Engine engine(&page_, 0, places());
    engine.startTransaction();
    change(engine, 1);
    engine.startTransaction();
    change(engine, 10);
    engine.commitTransaction();
    EXPECT_TRUE(engine.canUndo());
    engine.commitTransaction();
    EXPECT_EQ(value_, 11);
    EXPECT_FALSE(engine.isSaved());

    engine.undo();
    EXPECT_EQ(value_, 0);
    EXPECT_FALSE(engine.canUndo());
    engine.redo();
    EXPECT_EQ(value_, 11);
}

TEST_F(ProjectStateEngineTest, RollbackUndoesTheInnermostTransactionOnly) {
    State::Engine engine(&page_, 0, places());
    engine.startTransaction();
    change(engine, 1);
    engine.startTransaction();
    change(engine, 10);
    engine.rollbackTransaction();
    EXPECT_EQ(value_, 1);
    engine.commitTransaction();
    EXPECT_TRUE(engine.canUndo());
    engine.undo();
    EXPECT_EQ(value_, 0);
    EXPECT_FALSE(engine.canRedo() && engine.canUndo());
}

TEST_F(ProjectStateEngineTest, FlushUndoStackForgetsHistoryAndPending) {
    State::Engine engine(&page_, 0, places());
    change(engine, 1);
    engine.flushUndoStack();
    EXPECT_FALSE(engine.canUndo());
    EXPECT_FALSE(engine.canRedo());
    EXPECT_FALSE(engine.hasPending());
}

TEST_F(ProjectStateEngineTest, SaveWritesTheFileAndDropsTheAutosave) {
    State::Engine engine(&page_, 0, places());
    change(engine, 1);
    ASSERT_TRUE(engine.autosave(QDateTime::currentDateTime()));
    const QString autosave = engine.autoSavePath();
    ASSERT_TRUE(QFile::exists(autosave));

    engine.save(path("b.rmpj"));
    EXPECT_TRUE(QFile::exists(path("b.rmpj")));
    EXPECT_FALSE(QFile::exists(autosave));
    // The name beside the project file, where nothing is written yet.
    EXPECT_EQ(engine.autoSavePath(), path("b.autosave.rmpj"));
    EXPECT_FALSE(QFile::exists(path("b.autosave.rmpj")));
    EXPECT_EQ(engine.savePath(), path("b.rmpj"));
    EXPECT_TRUE(engine.isSaved());
    EXPECT_TRUE(engine.isAutoSaved());

    change(engine, 1);
    ASSERT_TRUE(engine.autosave(QDateTime::currentDateTime().addSecs(10)));
    EXPECT_EQ(engine.autoSavePath(), path("b.autosave.rmpj"));
    EXPECT_TRUE(QFile::exists(path("b.autosave.rmpj")));
}

struct FailingSave {
    const char* name;
    // Makes the save fail; returns the text the error must name.
    std::string (*arrange)(BundleTest::Page& page, Types::String& badTitle, const QString& folder);
    const char* target;
};

class ProjectStateSaveFailureTest : public ProjectStateEngineTest, public ::testing::WithParamInterface<FailingSave> {};

TEST_P(ProjectStateSaveFailureTest, KeepsThePreviousFileAndState) {
    State::Engine engine(&page_, 0, places());
    engine.save(path("b.rmpj"));
    const QByteArray before = contentOf(path("b.rmpj"));
    ASSERT_FALSE(before.isEmpty());
    change(engine, 1);
    ASSERT_TRUE(engine.autosave(QDateTime::currentDateTime()));

    Types::String badTitle;
    const std::string named = GetParam().arrange(page_, badTitle, dir_.path());
    const QString target = path(GetParam().target);
    try {
        engine.save(target);
        FAIL() << "the save succeeded";
    } catch (const State::SaveError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find(target.toStdString()), std::string::npos) << text;
        EXPECT_NE(text.find(named), std::string::npos) << text;
    }
    EXPECT_EQ(contentOf(path("b.rmpj")), before);
    EXPECT_EQ(engine.savePath(), path("b.rmpj"));
    EXPECT_FALSE(engine.isSaved());
    EXPECT_TRUE(QFile::exists(engine.autoSavePath()));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, ProjectStateSaveFailureTest,
    ::testing::Values(
        FailingSave{"ControlCharacterInText",
                    [](BundleTest::Page& page, Types::String& bad, const QString&) {
                        bad = QStringLiteral("Road\x01trip");
                        page.title = &bad;
                        return std::string("Road");
                    },
                    "b.rmpj"},
        // The folder of the target is a file.
        FailingSave{"FolderIsAFile",
                    [](BundleTest::Page&, Types::String&, const QString&) { return std::string("inner.rmpj"); },
                    "b.rmpj/inner.rmpj"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectStateEngineTest, UnsavedTimelinesAutosaveIntoFilesOfTheirOwn) {
    BundleTest::Page other;
    State::Engine first(&page_, 0, places());
    State::Engine second(&other, 1, places());
    change(first, 1);
    second.markAsDirty();
    const QDateTime now = QDateTime::currentDateTime();
    ASSERT_TRUE(first.autosave(now));
    ASSERT_TRUE(second.autosave(now));
    EXPECT_NE(first.autoSavePath(), second.autoSavePath());
    EXPECT_TRUE(QFile::exists(first.autoSavePath()));
    EXPECT_TRUE(QFile::exists(second.autoSavePath()));
    EXPECT_TRUE(State::autoSavePath2savePath(second.autoSavePath(), places()).isEmpty());
}

TEST_F(ProjectStateEngineTest, AutosavesAChangedProjectAtMostEveryTenSeconds) {
    State::Engine engine(&page_, 0, places());
    const QDateTime start = QDateTime::currentDateTime();
    ASSERT_TRUE(engine.autosave(start));
    EXPECT_TRUE(engine.autoSavePath().isEmpty()) << "an unchanged project writes nothing";

    change(engine, 1);
    ASSERT_TRUE(engine.autosave(start));
    const QString autosave = engine.autoSavePath();
    const QByteArray first = contentOf(autosave);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(engine.isAutoSaved());
    EXPECT_FALSE(engine.isSaved());

    title_ = QStringLiteral("A longer title than before");
    change(engine, 1);
    ASSERT_TRUE(engine.autosave(start.addSecs(3)));
    EXPECT_FALSE(engine.isAutoSaved());
    EXPECT_EQ(contentOf(autosave), first);
    ASSERT_TRUE(engine.autosave(start.addSecs(10)));
    EXPECT_TRUE(engine.isAutoSaved());
    EXPECT_NE(contentOf(autosave), first);
}

TEST_F(ProjectStateEngineTest, ChangesDroppedWithTheirAutosaveAreNotAutosavedAgain) {
    State::Engine engine(&page_, 0, places());
    change(engine, 1);
    const QDateTime start = QDateTime::currentDateTime();
    ASSERT_TRUE(engine.autosave(start));
    const QString autosave = engine.autoSavePath();
    change(engine, 1);
    engine.flush();
    ASSERT_TRUE(engine.autosave(start.addSecs(10)));
    EXPECT_FALSE(QFile::exists(autosave));
    EXPECT_TRUE(engine.autoSavePath().isEmpty());
    EXPECT_FALSE(engine.isSaved()) << "the project itself is still not saved";

    change(engine, 1);
    ASSERT_TRUE(engine.autosave(start.addSecs(20)));
    EXPECT_TRUE(QFile::exists(autosave)) << "a later change is autosaved again";
}

TEST_F(ProjectStateEngineTest, AFailedAutosaveKeepsTheOldFile) {
    State::Engine engine(&page_, 0, places());
    change(engine, 1);
    const QDateTime start = QDateTime::currentDateTime();
    ASSERT_TRUE(engine.autosave(start));
    const QByteArray before = contentOf(engine.autoSavePath());

    Types::String bad(QStringLiteral("x\x02y"));
    page_.title = &bad;
    change(engine, 1);
    EXPECT_FALSE(engine.autosave(start.addSecs(10)));
    EXPECT_FALSE(engine.isAutoSaved());
    EXPECT_EQ(contentOf(engine.autoSavePath()), before);
}

TEST_F(ProjectStateEngineTest, ANewSavePathMovesTheAutosaveFile) {
    State::Engine engine(&page_, 0, places());
    engine.save(path("b.rmpj"));
    change(engine, 1);
    ASSERT_TRUE(engine.autosave(QDateTime::currentDateTime()));
    ASSERT_TRUE(QFile::exists(path("b.autosave.rmpj")));

    // A new project: back to no save path, the autosave moving along.
    engine.changeSaveState(QString(), true, true);
    EXPECT_FALSE(QFile::exists(path("b.autosave.rmpj")));
    EXPECT_EQ(engine.autoSavePath(), State::savePath2autoSavePath({}, QStringLiteral("rmpj"), dir_.path()));
    EXPECT_TRUE(QFile::exists(engine.autoSavePath()));

    engine.flush();
    EXPECT_TRUE(engine.autoSavePath().isEmpty());
    EXPECT_FALSE(QFile::exists(State::savePath2autoSavePath({}, QStringLiteral("rmpj"), dir_.path())));
}

// An autosave that an earlier run left beside project b.rmpj, found as a
// run starts or taken over when b.rmpj is opened, and what becomes of it.
struct LeftOver {
    const char* name;
    // Brings the engine to the left-over file.
    std::function<void(State::Engine&, const QString& project)> find;
    // What the run does afterwards.
    std::function<void(State::Engine&, const QString& project)> then;
    // Whether the left-over file is still there, unchanged.
    bool kept;
};

class ProjectStateLeftOverTest : public ProjectStateEngineTest, public ::testing::WithParamInterface<LeftOver> {};

TEST_P(ProjectStateLeftOverTest, IsNeverReplacedUnlessRestoredOrDiscarded) {
    const QString project = path("b.rmpj");
    const QString autosave = path("b.autosave.rmpj");
    {
        QFile file(autosave);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the edits before the crash");
    }
    State::Engine engine(&page_, 0, places());
    GetParam().find(engine, project);
    EXPECT_EQ(engine.autoSavePath(), autosave);
    EXPECT_TRUE(engine.hasLeftOverAutoSave());
    GetParam().then(engine, project);
    // Changes follow, autosaved when the file may be replaced.
    change(engine, 1);
    ASSERT_TRUE(engine.autosave(QDateTime::currentDateTime()));
    change(engine, 1);
    ASSERT_TRUE(engine.autosave(QDateTime::currentDateTime().addSecs(10)));
    if (GetParam().kept) {
        EXPECT_EQ(contentOf(autosave), QByteArray("the edits before the crash"));
    } else {
        EXPECT_NE(contentOf(autosave), QByteArray("the edits before the crash"));
        EXPECT_FALSE(engine.hasLeftOverAutoSave());
    }
}

const auto foundAtStart = [](State::Engine& engine, const QString& project) { engine.findAutoSave({}, project); };
const auto projectOpened = [](State::Engine& engine, const QString& project) {
    engine.changeSaveState(project, true, true);
};
const auto nothing = [](State::Engine&, const QString&) {};

INSTANTIATE_TEST_SUITE_P(
    AnAutosaveOfAnEarlierRun, ProjectStateLeftOverTest,
    ::testing::Values(
        LeftOver{"FoundAtStartAndNotAnswered", foundAtStart, nothing, true},
        LeftOver{"FoundAtStartThenANewProject", foundAtStart,
                 [](State::Engine& engine, const QString&) { engine.changeSaveState(QString(), true, true); }, true},
        LeftOver{"FoundAtStartThenSavedElsewhere", foundAtStart,
                 [](State::Engine& engine, const QString& project) {
                     engine.save(QFileInfo(project).dir().filePath(QStringLiteral("c.rmpj")));
                     engine.changeSaveState(project, true, true);
                 },
                 true},
        LeftOver{"TakenOverWhenTheProjectOpens", projectOpened, nothing, true},
        LeftOver{"TakenOverThenSavedToItsProject", projectOpened,
                 [](State::Engine& engine, const QString& project) { engine.save(project); }, true},
        LeftOver{"Restored", foundAtStart,
                 [](State::Engine& engine, const QString& project) {
                     engine.changeSaveState(project, false, true);
                     engine.adoptAutoSave();
                 },
                 false},
        LeftOver{"Discarded", projectOpened,
                 [](State::Engine& engine, const QString&) {
                     engine.flush();
                     EXPECT_FALSE(QFile::exists(engine.autoSavePath()));
                 },
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectStateEngineTest, AtStartTheLastProjectsAutosaveComesBeforeTheUnsavedOne) {
    const QString unsaved = State::savePath2autoSavePath({}, QStringLiteral("rmpj"), dir_.path());
    for (const QString& name : {unsaved, path("b.autosave.rmpj")}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    State::Engine last(&page_, 0, places());
    last.findAutoSave({}, path("b.rmpj"));
    EXPECT_EQ(last.autoSavePath(), path("b.autosave.rmpj"));
    State::Engine none(&page_, 0, places());
    none.findAutoSave({}, path("other.rmpj"));
    EXPECT_EQ(none.autoSavePath(), unsaved) << "the last project left none";
    State::Engine fresh(&page_, 0, places());
    fresh.findAutoSave();
    EXPECT_EQ(fresh.autoSavePath(), unsaved);
}

// A project whose autosave can't be written beside it: each way of
// blocking it, then the same project with the blocking gone.
struct BlockedPlace {
    const char* name;
    // Blocks the place of the autosave of `project`.
    void (*block)(const QString& project);
    void (*unblock)(const QString& project);
};

class ProjectStateFallbackTest : public ProjectStateEngineTest, public ::testing::WithParamInterface<BlockedPlace> {
protected:
    State::AutoSavePlaces withFallback() const {
        State::AutoSavePlaces places = this->places();
        places.fallback = path("own");
        return places;
    }
};

TEST_P(ProjectStateFallbackTest, GoesIntoTheFallbackFolderToldOnceAndIsFoundThere) {
    const QString project = path("films/b.rmpj");
    const QString belongs = path("films/b.autosave.rmpj");
    GetParam().block(project);
    State::Engine engine(&page_, 0, withFallback());
    engine.changeSaveState(project, true, true);
    change(engine, 1);
    const QDateTime start = QDateTime::currentDateTime();
    std::optional<State::Engine::AutoSaveTrouble> trouble;
    ASSERT_TRUE(engine.autosave(start, &trouble));
    ASSERT_TRUE(trouble);
    EXPECT_EQ(trouble->path, belongs);
    EXPECT_FALSE(trouble->reason.empty());
    const QString fallback = State::fallbackAutoSavePath(belongs, path("own"));
    EXPECT_EQ(trouble->fallback, fallback);
    EXPECT_EQ(engine.autoSavePath(), fallback);
    EXPECT_TRUE(engine.isAutoSaved());
    const QByteArray first = contentOf(fallback);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(State::autoSavePath2savePath(fallback, withFallback()), project)
        << "restoring it gives back the project's own path";

    title_ = QStringLiteral("A longer title than before");
    change(engine, 1);
    trouble.reset();
    ASSERT_TRUE(engine.autosave(start.addSecs(10), &trouble));
    EXPECT_FALSE(trouble) << "told once";
    EXPECT_NE(contentOf(fallback), first);

    // The next run finds it, for the project and as the last autosave.
    State::Engine opened(&page_, 0, withFallback());
    opened.changeSaveState(project, true, true);
    EXPECT_EQ(opened.autoSavePath(), fallback);
    EXPECT_TRUE(opened.hasLeftOverAutoSave());
    State::Engine started(&page_, 0, withFallback());
    started.findAutoSave({}, project);
    EXPECT_EQ(started.autoSavePath(), fallback);

    // Writable again: back where it belongs, and the fallback file goes.
    GetParam().unblock(project);
    change(engine, 1);
    ASSERT_TRUE(engine.autosave(start.addSecs(20), &trouble));
    EXPECT_EQ(engine.autoSavePath(), belongs);
    EXPECT_TRUE(QFileInfo(belongs).isFile());
    EXPECT_FALSE(QFile::exists(fallback));
}

TEST_P(ProjectStateFallbackTest, WithoutAFallbackFailsAndIsToldOnce) {
    const QString project = path("films/b.rmpj");
    GetParam().block(project);
    State::Engine engine(&page_, 0, places());
    engine.changeSaveState(project, true, true);
    change(engine, 1);
    const QDateTime start = QDateTime::currentDateTime();
    std::optional<State::Engine::AutoSaveTrouble> trouble;
    EXPECT_FALSE(engine.autosave(start, &trouble));
    ASSERT_TRUE(trouble);
    EXPECT_TRUE(trouble->fallback.isEmpty());
    EXPECT_FALSE(engine.isAutoSaved());
    trouble.reset();
    EXPECT_FALSE(engine.autosave(start.addSecs(10), &trouble));
    EXPECT_FALSE(trouble);
}

INSTANTIATE_TEST_SUITE_P(
    Blocked, ProjectStateFallbackTest,
    ::testing::Values(BlockedPlace{"TheFolderIsAFile",
                                   [](const QString& project) {
                                       QFile file(QFileInfo(project).path());
                                       file.open(QIODevice::WriteOnly);
                                   },
                                   [](const QString& project) {
                                       QFile::remove(QFileInfo(project).path());
                                       QDir().mkpath(QFileInfo(project).path());
                                   }},
                      BlockedPlace{"AFolderHasItsName",
                                   [](const QString& project) {
                                       QDir().mkpath(QFileInfo(project).path() + QStringLiteral("/b.autosave.rmpj"));
                                   },
                                   [](const QString& project) {
                                       QDir().rmdir(QFileInfo(project).path() + QStringLiteral("/b.autosave.rmpj"));
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectStateEngineTest, AtStartTheAutosaveWrittenLastComesFirst) {
    const QString unsaved = State::savePath2autoSavePath({}, QStringLiteral("rmpj"), dir_.path());
    const QString elsewhere = path("other/c.autosave.rmpj");
    // A project of the user's that only has the name of an unsaved autosave.
    const QString named = path("other/autosave.rmpj");
    QDir().mkpath(path("other"));
    for (const QString& name : {unsaved, path("b.autosave.rmpj"), elsewhere, named, path("notes.rmpj")}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    State::Engine last(&page_, 0, places());
    last.findAutoSave(elsewhere, path("b.rmpj"));
    EXPECT_EQ(last.autoSavePath(), elsewhere) << "beside another project of an earlier run";
    EXPECT_TRUE(last.hasLeftOverAutoSave());
    State::Engine gone(&page_, 0, places());
    gone.findAutoSave(path("other/d.autosave.rmpj"), path("b.rmpj"));
    EXPECT_EQ(gone.autoSavePath(), path("b.autosave.rmpj")) << "the last one is gone";
    State::Engine project(&page_, 0, places());
    project.findAutoSave(path("notes.rmpj"), {});
    EXPECT_EQ(project.autoSavePath(), unsaved) << "a project file is no autosave";
    State::Engine users(&page_, 0, places());
    users.findAutoSave(named, {});
    EXPECT_EQ(users.autoSavePath(), unsaved) << "outside the folder of unsaved autosaves the name is a project's";
}

}  // namespace
