// Loading a project into a followed timeline: missing media files reported
// and replaced by path, the project as one undo step, the save state after
// project, autosave and foreign files, and files that can't be loaded
// refused with a reason while the timeline keeps its content.
#include "FileOwner.h"
#include "MediaFixtures.h"
#include "ProjectRepack.h"
#include "StateTestSupport.h"
#include "TimelineTestSupport.h"

#include <logic/Bundle/BundleDescription.h>
#include <logic/Bundle/DescriptionParseRules.h>
#include <logic/Bundle/ZipImpl/ZipWriter.h>
#include <logic/State/Controller.h>
#include <logic/State/Dump.h>
#include <logic/State/ProjectFile.h>
#include <logic/State/TimelineDamage.h>

#include <interface/Media/File.h>
#include <interface/Report/Messages.h>
#include <interface/Report/Reporter.h>
#include <interface/Stabilization/Object.h>
#include <interface/StaticPreview/ImageObject.h>
#include <interface/State/LoadStateView.h>
#include <interface/State/Object.h>
#include <interface/State/View.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>
#include <util/KUndoStack.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>

namespace {

using namespace TimelineTests;
using LoadState = State::LoadState<Timeline::Object>;

// Sends the state requests, restores included.
class StateRequester : public StateTests::StateRequester {
public:
    StateRequester() : PubSub::Agent("StateRequester") {}
    void restore(const Timeline::Object* timeline) {
        PubSub::publish(State::SaveLoad<Timeline::Object>(timeline, nullptr, State::SaveLoad<Timeline::Object>::Restore));
    }
};

using Window = StateTests::LoadWindow;
using StateTests::settle;

bool copyFixture(const std::string& name, const QString& target) {
    QDir().mkpath(QFileInfo(target).path());
    return QFile::copy(QString::fromStdString(Korvel::Test::Fixture(name)), target);
}

class ProjectLoadTest : public testing::Test {
public:
    ProjectLoadTest() {
        timeline = new Timeline::Object;
        clips = place(*timeline, {mainClip('A', 0, 1000), linkedAudio('a', 'A', 0, 1000), mainClip('B', 1000, 1000),
                                  onTrack(TrackTypes::MainAudio, 'M', 0, 800)});
        requester.add(timeline);
        state.target = timeline;
        states.follow(&state);
    }
    ~ProjectLoadTest() override {
        states.drop(&state);
        for (Media::File* file : files)
            delete file;
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Gives the clips media files: A and its audio share one, B and M one each.
    void giveFiles() {
        ASSERT_TRUE(copyFixture("still.png", path("media/picture.png")));
        ASSERT_TRUE(copyFixture("tone.wav", path("media/tone.wav")));
        ASSERT_TRUE(copyFixture("still.png", path("kept/other.png")));
        Media::File* picture = fileAt(path("media/picture.png"));
        Media::File* tone = fileAt(path("media/tone.wav"));
        Media::File* other = fileAt(path("kept/other.png"));
        requester.changeClip(clips.at('A'), [&](Timeline::Clip& c) { c.file = picture; });
        requester.changeClip(clips.at('a'), [&](Timeline::Clip& c) { c.file = picture; });
        requester.changeClip(clips.at('M'), [&](Timeline::Clip& c) { c.file = tone; });
        requester.changeClip(clips.at('B'), [&](Timeline::Clip& c) { c.file = other; });
    }

    Media::File* fileAt(const QString& where) {
        texts.emplace_back(where);
        auto* file = new Media::File;
        file->path = &texts.back();
        file->length = 1000;
        files.push_back(file);
        return file;
    }

    // The media path of each clip on the loaded timeline, by start and track.
    std::map<std::string, std::string> filesByPlace() const {
        std::map<std::string, std::string> found;
        for (const auto& [clip, timing] : std::as_const(timeline->clips))
            found[std::to_string(timing.track) + "@" + std::to_string(timing.timestamp)] =
                clip->file && clip->file->path ? clip->file->path->toStdString() : "(none)";
        return found;
    }

    // A second timeline with `shapes`, its state followed: it takes the
    // autosave slot 1 ("autosave-1.rmpj"), the first one holding slot 0.
    Clips followSecond(Timeline::Object*& second, State::Object<Timeline::Object>& secondState,
                       const std::vector<ClipShape>& shapes = {}) {
        second = new Timeline::Object;
        const Clips placed = place(*second, shapes);
        requester.add(second);
        secondState.target = second;
        states.follow(&secondState);
        return placed;
    }

    void saveAs(const QString& file) {
        states.save(timeline, Types::String(file));
        ASSERT_TRUE(QFileInfo::exists(file));
    }

    QTemporaryDir dir;
    // Takes the files of loaded timelines and outlives the controller that
    // hands them over.
    TestSupport::FileOwner owner;
    Timeline::Controller timelines;
    State::Controller controller{false, QStringLiteral("rmpj"), dir.path()};
    Requester requester;
    StateRequester states;
    Window window;
    Timeline::Object* timeline = nullptr;
    Clips clips;
    State::Object<Timeline::Object> state;
    std::deque<Types::String> texts;
    std::vector<Media::File*> files;
};

TEST_F(ProjectLoadTest, MovedMediaIsReportedReplacedByPathAndLoadedAsOneStep) {
    giveFiles();
    saveAs(path("trip.rmpj"));
    const std::string picture = path("media/picture.png").toStdString();
    const std::string tone = path("media/tone.wav").toStdString();
    ASSERT_TRUE(QDir(dir.path()).rename(QStringLiteral("media"), QStringLiteral("moved")));
    const std::string moved = path("moved/picture.png").toStdString();

    states.load(timeline, Types::String(path("trip.rmpj")));
    ASSERT_NE(window.current, nullptr);
    EXPECT_TRUE(window.added.isStarted);
    EXPECT_FALSE(window.added.isFailed);
    EXPECT_FALSE(window.added.isAdapted);
    // Two clips share the picture: one entry each missing path.
    EXPECT_EQ(window.missing, (std::set<std::string>{picture, tone}));
    EXPECT_EQ(timeline->clips.size(), 4u) << "nothing changes before the load is finished";

    window.answer({{picture, moved}});
    settle();

    EXPECT_EQ(window.removals, 1);
    EXPECT_TRUE(window.removed.isFinished);
    const std::map<std::string, std::string> expected = {{"16@0", moved},
                                                         {"48@0", moved},
                                                         {"16@1000", path("kept/other.png").toStdString()},
                                                         {"96@0", "(none)"}};
    EXPECT_EQ(filesByPlace(), expected);
    for (const auto& [clip, timing] : std::as_const(timeline->clips)) {
        if (clip->file && clip->file->path && clip->file->path->toStdString() == moved) {
            ASSERT_NE(clip->name, nullptr);
            EXPECT_EQ(clip->name->toStdString(), "picture.png");
            EXPECT_EQ(clip->file->length, 1000) << "the length is kept";
        }
    }
    ASSERT_EQ(timeline->links.size(), 1u);
    EXPECT_EQ(controller.undoStack(timeline)->count(), 1);
    // The file still names the old paths: the relinked project is to save.
    EXPECT_FALSE(state.isSaved);
    EXPECT_FALSE(state.isAutoSaved);
    ASSERT_NE(state.savePath, nullptr);
    EXPECT_EQ(state.savePath->toStdString(), path("trip.rmpj").toStdString());

    states.undo(timeline);
    EXPECT_TRUE(timeline->clips.empty()) << "undoing the load empties the timeline";
}

// Clips kept as broken while their files were missing: the one whose file
// is located and the one whose file is back at its place play again; the
// one whose file is skipped once more stays broken.
TEST_F(ProjectLoadTest, AClipKeptBrokenLosesItsMarkWhenItsFileIsFound) {
    giveFiles();
    for (char id : {'A', 'a', 'B', 'M'})
        requester.changeClip(clips.at(id), [](Timeline::Clip& c) { c.broken = true; });
    saveAs(path("trip.rmpj"));
    const std::string picture = path("media/picture.png").toStdString();
    const std::string tone = path("media/tone.wav").toStdString();
    ASSERT_TRUE(QDir(dir.path()).rename(QStringLiteral("media"), QStringLiteral("moved")));

    states.load(timeline, Types::String(path("trip.rmpj")));
    ASSERT_NE(window.current, nullptr);
    EXPECT_EQ(window.missing, (std::set<std::string>{picture, tone}));
    // Skipping keeps the old path, as the missing-file question does.
    window.answer({{picture, path("moved/picture.png").toStdString()}, {tone, tone}});
    settle();

    std::map<std::string, bool> broken;
    for (const auto& [clip, timing] : std::as_const(timeline->clips))
        broken[std::to_string(timing.track) + "@" + std::to_string(timing.timestamp)] = clip->broken;
    const std::map<std::string, bool> expected = {
        {"16@0", false}, {"48@0", false}, {"16@1000", false}, {"96@0", true}};
    EXPECT_EQ(broken, expected);
}

TEST_F(ProjectLoadTest, AMissingStabilizedCopyFallsBackToTheOriginalFile) {
    ASSERT_TRUE(copyFixture("still.png", path("media/original.png")));
    ASSERT_TRUE(copyFixture("still.png", path("media/stable.png")));
    Media::File* stable = fileAt(path("media/stable.png"));
    auto* stabilization = new Stabilization::Object;
    texts.emplace_back(path("media/original.png"));
    stabilization->pathOriginal = &texts.back();
    texts.emplace_back(path("media/stable.png"));
    stabilization->pathStabilized = &texts.back();
    requester.changeClip(clips.at('B'), [&](Timeline::Clip& c) {
        c.file = stable;
        c.stabilization = stabilization;
    });
    saveAs(path("trip.rmpj"));
    ASSERT_TRUE(QFile::remove(path("media/stable.png")));

    states.load(timeline, Types::String(path("trip.rmpj")));
    ASSERT_NE(window.current, nullptr);
    EXPECT_TRUE(window.added.stabilizedFilesMissing);
    EXPECT_TRUE(window.missing.empty()) << "the original file stands in";
    window.answer({});
    settle();
    EXPECT_EQ(filesByPlace().at("16@1000"), path("media/original.png").toStdString());
}

TEST_F(ProjectLoadTest, AbortingLeavesTimelineHistoryAndSaveStateAlone) {
    saveAs(path("trip.rmpj"));
    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.erase(clips.at('M')); });
    controller.commitScheduledCommands();
    const int steps = controller.undoStack(timeline)->count();

    states.load(timeline, Types::String(path("trip.rmpj")));
    ASSERT_NE(window.current, nullptr);
    window.answer({}, false);
    settle();

    EXPECT_EQ(window.removals, 1);
    EXPECT_TRUE(window.removed.isAborted);
    EXPECT_EQ(timeline->clips.size(), 3u);
    EXPECT_EQ(controller.undoStack(timeline)->count(), steps);
    EXPECT_FALSE(state.isSaved);
}

struct SaveStateRow {
    const char* name;
    const char* file;  // the name the saved project is copied to
    const char* savePath;  // "" for none
    bool isSaved;
    bool isAutoSaved;
    bool isAdapted;
};

void PrintTo(const SaveStateRow& row, std::ostream* out) {
    *out << row.name;
}

class LoadSaveStateTest : public ProjectLoadTest, public testing::WithParamInterface<SaveStateRow> {};

TEST_P(LoadSaveStateTest, TheFileNameDecidesTheSaveState) {
    const SaveStateRow& row = GetParam();
    saveAs(path("source.rmpj"));
    ASSERT_TRUE(QFile::copy(path("source.rmpj"), path(row.file)));

    states.load(timeline, Types::String(path(row.file)));
    ASSERT_NE(window.current, nullptr);
    EXPECT_EQ(window.added.isAdapted, row.isAdapted);
    window.answer({});
    settle();

    EXPECT_EQ(timeline->clips.size(), 4u);
    EXPECT_EQ(controller.undoStack(timeline)->count(), 1);
    EXPECT_EQ(state.savePath ? state.savePath->toStdString() : "",
              *row.savePath ? path(row.savePath).toStdString() : "");
    EXPECT_EQ(state.isSaved, row.isSaved);
    EXPECT_EQ(state.isAutoSaved, row.isAutoSaved);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LoadSaveStateTest,
    testing::Values(SaveStateRow{"Project", "b.rmpj", "b.rmpj", true, true, false},
                    SaveStateRow{"UpperCaseExtension", "b.RMPJ", "b.RMPJ", true, true, false},
                    SaveStateRow{"AutoSaveOfProject", "b.autosave.rmpj", "b.rmpj", false, true, false},
                    SaveStateRow{"ForeignExtension", "b.zip", "", false, false, true}),
    [](const testing::TestParamInfo<SaveStateRow>& info) { return std::string(info.param.name); });

// What a hostile or broken file holds.
struct RefusedRow {
    const char* name;
    int version;  // of the description; 0: none
    const char* manifestName;  // the name the description gives
    bool withManifest;  // a "project.xml" entry
    bool obsolete;
    const char* reason;  // part of the failure's text
};

void PrintTo(const RefusedRow& row, std::ostream* out) {
    *out << row.name;
}

class LoadRefusedTest : public ProjectLoadTest, public testing::WithParamInterface<RefusedRow> {};

TEST_P(LoadRefusedTest, IsFailedWithAReasonAndChangesNothing) {
    const RefusedRow& row = GetParam();
    const QString hostile = path("hostile.rmpj");
    {
        auto zip = std::make_shared<Bundle::ZipWriter>(hostile);
        if (row.version) {
            Bundle::DescriptionParseRules rules = createParseRules();
            rules.manifestFileName = QString::fromLatin1(row.manifestName);
            Bundle::WriteVersionsFile(row.version, zip, rules);
        }
        // A whole archive, of another class than a timeline.
        const Media::File file;
        if (row.withManifest)
            zip->AddContent(QStringLiteral("project.xml"), State::dumpObject(&file).archive);
        zip->AddContent(QStringLiteral("other.txt"), QByteArray("x"));
        zip->Commit();
    }
    const std::string before = std::to_string(timeline->clips.size());

    states.load(timeline, Types::String(hostile));
    ASSERT_NE(window.current, nullptr);
    EXPECT_TRUE(window.added.isFailed);
    EXPECT_EQ(window.added.isObsolete, row.obsolete);
    EXPECT_EQ(window.added.isNewer, row.version > State::GetSupportedMaxVersion());
    EXPECT_NE(window.failure().find(row.reason), std::string::npos) << window.failure();
    EXPECT_TRUE(window.faults.empty()) << "the window reports the failure, once";

    // The window ends a failed load; even a finish discards it.
    window.answer({});
    settle();
    EXPECT_EQ(window.removals, 1);
    EXPECT_EQ(std::to_string(timeline->clips.size()), before);
    EXPECT_EQ(controller.undoStack(timeline)->count(), 0);
    EXPECT_TRUE(state.isSaved);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadRefusedTest,
    testing::Values(RefusedRow{"NoManifest", 23, "project.xml", false, false, "holds no project.xml"},
                    RefusedRow{"ManifestOutsideTheBundle", 23, "../project.xml", true, false,
                               "holds no project description"},
                    RefusedRow{"NoDescription", 0, "", true, false, "is not a project file"},
                    RefusedRow{"Obsolete", 1, "project.xml", true, true,
                               "has version 1, which can not be read: this program reads versions 2 to 23"},
                    RefusedRow{"Newer", 24, "project.xml", true, false, "version 24, which can not be read: this program reads versions 2 to 23"},
                    RefusedRow{"Older", -1, "project.xml", true, false, "version -1, which can not be read: this program reads versions 2 to 23"},
                    RefusedRow{"NotATimeline", 23, "project.xml", true, false, "holds no timeline"}),
    [](const testing::TestParamInfo<RefusedRow>& info) { return std::string(info.param.name); });

// A written timeline of one main clip whose timing `damage` changes.
void writeTimeline(const QString& file, const std::function<void(Timeline::ClipTiming&)>& damage) {
    Timeline::Object written;
    const Clips made = place(written, {mainClip('X', 0, 1000)});
    damage(written.clips[made.at('X')]);
    ASSERT_TRUE(State::WriteBundle(file, &written));
    for (const auto& [id, clip] : made)
        delete clip;
}

// Clips whose times or track can't be on a timeline refuse the whole load.
TEST_F(ProjectLoadTest, ClipsOutsideTheTimelineAreRefused) {
    using Timing = Timeline::ClipTiming;
    struct Row {
        const char* name;
        std::function<void(Timing&)> damage;
        const char* reason;
    };
    const Row rows[] = {
        {"negative duration", [](Timing& t) { t.duration = -5; }, "its clip lasts -5 ms"},
        {"garbage duration", [](Timing& t) { t.duration = 1LL << 62; }, "its clip lasts 4611686018427387904 ms"},
        {"timestamp near the 64-bit limit", [](Timing& t) { t.timestamp = std::numeric_limits<long long>::max() - 10; },
         "its clip starts at 9223372036854775797 ms"},
        {"negative timestamp", [](Timing& t) { t.timestamp = -1; }, "its clip starts at -1 ms"},
        {"end past the latest time", [](Timing& t) { t.timestamp = State::kLatestClipTime - 5; },
         "its clip ends at 1099511628771 ms"},
        {"unknown track", [](Timing& t) { t.track = TrackTypes::TrackType(17); },
         "its clip stands on the track 17, which does not exist"},
        {"no track", [](Timing& t) { t.track = TrackTypes::None; },
         "its clip stands on the track 0, which does not exist"},
    };
    const std::string before = std::to_string(timeline->clips.size());
    for (const Row& row : rows) {
        const QString file = path(QStringLiteral("damaged.rmpj"));
        writeTimeline(file, row.damage);
        window.faults.clear();
        states.load(timeline, Types::String(file));
        ASSERT_NE(window.current, nullptr) << row.name;
        EXPECT_TRUE(window.added.isFailed) << row.name;
        EXPECT_TRUE(window.faults.empty()) << row.name;
        EXPECT_NE(window.failure().find("is damaged: " + std::string(row.reason)), std::string::npos)
            << row.name << ": " << window.failure();
        window.answer({});
        settle();
        EXPECT_EQ(std::to_string(timeline->clips.size()), before) << row.name;
    }
    EXPECT_EQ(controller.undoStack(timeline)->count(), 0);

    // The latest time itself still loads.
    writeTimeline(path(QStringLiteral("edge.rmpj")), [](Timing& t) { t.timestamp = State::kLatestClipTime - 1000; });
    states.load(timeline, Types::String(path(QStringLiteral("edge.rmpj"))));
    ASSERT_NE(window.current, nullptr);
    EXPECT_FALSE(window.added.isFailed);
    window.answer({}, false);
    settle();
}

// A project of the current version lacks nothing that its writer wrote: a
// field gone from it is named, and the rest loads.
TEST_F(ProjectLoadTest, FieldsMissingFromACurrentProjectAreNamedAndTheRestLoads) {
    giveFiles();
    const QString saved = path(QStringLiteral("whole.rmpj"));
    saveAs(saved);
    states.load(timeline, Types::String(saved));
    ASSERT_NE(window.current, nullptr);
    EXPECT_TRUE(window.added.unreadFields.empty()) << "a whole project lacks nothing";
    window.answer({}, true);
    settle();

    struct Row {
        const char* name;
        const char* pattern;  // the first element it matches is taken out of "project.xml"
        const char* replacement;
        const char* named;
    };
    const Row rows[] = {
        {"a removed value", R"(<duration type="int64_t"[^>]*/>)", "", "\"duration\" of type \"int64_t\""},
        {"a removed reference", R"(<file type="ObjectRef"[^>]*/>)", "", "\"file\" of type \"ObjectRef\""},
        {"a wrongly typed reference", R"(<file type="ObjectRef")", R"(<file type="int32_t")",
         "\"file\" of type \"ObjectRef\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString damaged = path(QStringLiteral("damaged.rmpj"));
        bool edited = false;
        TestSupport::repack(saved, damaged, [&](const QString& name, QByteArray bytes) {
            if (name == QLatin1String("project.xml"))
                edited = TestSupport::replaceFirst(bytes, QLatin1String(row.pattern), QLatin1String(row.replacement));
            return bytes;
        });
        ASSERT_TRUE(edited);
        states.load(timeline, Types::String(damaged));
        ASSERT_NE(window.current, nullptr);
        EXPECT_FALSE(window.added.isFailed);
        ASSERT_EQ(window.added.unreadFields.size(), 1u);
        EXPECT_NE(window.added.unreadFields[0]->toStdString().find(row.named), std::string::npos)
            << window.added.unreadFields[0]->toStdString();
        window.answer({}, true);
        settle();
        EXPECT_EQ(timeline->clips.size(), 4u) << "the clips load";
        EXPECT_EQ(window.removed.unreadFields, window.added.unreadFields);
    }
}

// A picture that is missing or no picture does not stop the load; the load
// state names it.
TEST_F(ProjectLoadTest, LostPicturesAreNamedAndTheLoadGoesOn) {
    QImage pixels(4, 4, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    auto* preview = new StaticPreview::ImageObject;
    preview->image = new Types::Image(pixels);
    requester.changeClip(clips.at('A'), [&](Timeline::Clip& c) { c.preview = preview; });
    const QString saved = path(QStringLiteral("pictured.rmpj"));
    saveAs(saved);

    // The same project with each picture replaced by text.
    const QString damaged = path(QStringLiteral("damaged.rmpj"));
    QStringList pictures;
    TestSupport::repack(saved, damaged, [&](const QString& name, const QByteArray& bytes) {
        if (!name.startsWith(QLatin1String("images/")))
            return bytes;
        pictures << name;
        return QByteArray("not a picture");
    });
    ASSERT_EQ(pictures.size(), 1);

    states.load(timeline, Types::String(damaged));
    ASSERT_NE(window.current, nullptr);
    EXPECT_FALSE(window.added.isFailed);
    ASSERT_EQ(window.added.lostPictures.size(), 1u);
    EXPECT_EQ(*window.added.lostPictures[0], pictures[0]);
    window.answer({}, false);
    settle();
    EXPECT_EQ(window.removed.lostPictures, window.added.lostPictures);
    requester.changeClip(clips.at('A'), [&](Timeline::Clip& c) { c.preview = nullptr; });
    delete preview;
}

TEST_F(ProjectLoadTest, RestoreLoadsTheAutoSaveLeftForAnUnsavedProject) {
    saveAs(path("trip.rmpj"));
    ASSERT_TRUE(QFile::copy(path("trip.rmpj"), path("autosave-1.rmpj")));
    Timeline::Object* second = nullptr;
    State::Object<Timeline::Object> secondState;
    followSecond(second, secondState);
    ASSERT_NE(secondState.autoSavePath, nullptr) << "the autosave is not found";

    states.restore(second);
    ASSERT_NE(window.current, nullptr);
    EXPECT_EQ(window.current->path->toStdString(), path("autosave-1.rmpj").toStdString());
    window.answer({});
    settle();
    EXPECT_EQ(second->clips.size(), 4u);
    EXPECT_EQ(secondState.savePath, nullptr);
    EXPECT_FALSE(secondState.isSaved);
    EXPECT_TRUE(secondState.isAutoSaved);
    states.drop(&secondState);
}

TEST_F(ProjectLoadTest, AnAutosaveThatCanNotBeRestoredIsWrittenOverByTheNextOne) {
    const QString autosave = path("autosave-1.rmpj");
    {
        QFile file(autosave);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a project");
    }
    Timeline::Object* second = nullptr;
    State::Object<Timeline::Object> secondState;
    const Clips secondClips = followSecond(second, secondState, {mainClip('C', 0, 1000)});
    ASSERT_NE(secondState.autoSavePath, nullptr) << "the autosave is not found";

    states.restore(second);
    ASSERT_NE(window.current, nullptr);
    EXPECT_TRUE(window.added.isFailed);
    window.answer({});
    settle();

    // The edits made after the failed restore are autosaved in its place.
    requester.changeClip(secondClips.at('C'), [](Timeline::Clip& c) { c.volume = 50; });
    controller.periodic();
    EXPECT_TRUE(secondState.isAutoSaved);
    QFile written(autosave);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(2) == "PK") << "the autosave is still the file that could not be restored";
    states.drop(&secondState);
}

}  // namespace
