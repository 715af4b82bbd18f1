// A clip whose file went missing plays as soon as its file is found again,
// in a later session of the program: located by its new name when the
// project opens, and also when the user had kept it as broken, whether its
// file is located or put back at its old place. What it plays is read back
// from a film exported at once.
#include "MainWindowFixture.h"
#include "WindowExport.h"

#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <EventLoop.h>
#include <FlashBeep.h>
#include <MediaFixtures.h>

#include <QtCore/QFile>

#include <string>

namespace MainWindowTests {
namespace {

constexpr int FLASHES = 3;
// The flashing clip, then a clip of one second.
constexpr long long LENGTH = FLASHES * 1000 + 1000;

// A 4K clip of one second with a tone: its file takes longer to open than
// the small flashing one.
QString largeClip() {
    return QString::fromStdString(Korvel::Test::MakeWithFfmpeg(
        "testsrc_3840x2160_1s.mp4",
        {"-f", "lavfi", "-i", "testsrc2=s=3840x2160:r=30:d=1", "-f", "lavfi", "-i", "sine=f=440:r=48000:d=1",
         "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"}));
}

// A saved project of a clip that flashes and beeps once a second followed
// by a 4K clip, both files in one media folder; then the flashing clip's
// file is renamed.
class RelinkedClipTest : public ExportingWindowFixture {
protected:
    void SetUp() override {
        ExportingWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString media = sandbox.makeFolder(QStringLiteral("media"));
        original = media + QStringLiteral("/flashes.mp4");
        ASSERT_TRUE(QFile::copy(QString::fromStdString(Korvel::Test::FlashBeepClip("30", FLASHES)), original));
        ASSERT_TRUE(QFile::copy(largeClip(), media + QStringLiteral("/large.mp4")));
        addClip(original);
        addClip(media + QStringLiteral("/large.mp4"));
        ASSERT_TRUE(lengthBecomes(LENGTH));
        project = projectFile("relinked.rmpj");
        ASSERT_TRUE(provider().save(project));
        renamed = media + QStringLiteral("/flashes renamed.mp4");
        ASSERT_TRUE(QFile::rename(original, renamed));
    }

    // The flashing clip's video clip; null when there is none.
    const Timeline::Clip* flashing() const {
        for (const auto& [clip, timing] : timeline()->clips)
            if (clip->type == Timeline::Clip::Video && timing.timestamp == 0)
                return clip;
        return nullptr;
    }

    // Starts the program again and opens the project, answering the
    // questions of the load in order.
    void openLater(const QStringList& answers, const QStringList& files = {}) {
        restart();
        open(answers, files);
    }
    void open(const QStringList& answers, const QStringList& files) {
        boxes.shown.clear();
        for (const QString& answer : answers)
            boxes.answer(answer);
        answerFiles(files);
        window->loadProject(project);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return !provider().isBusy(); }));
        ASSERT_NE(flashing(), nullptr);
    }

    // Waits until the flashing clip's file has opened or failed.
    const Media::File* opened() {
        const Media::File* file = nullptr;
        EXPECT_TRUE(TestSupport::pumpUntil([&] {
            const Timeline::Clip* clip = flashing();
            file = clip ? clip->file : nullptr;
            return file && !file->isOpening;
        }));
        return file;
    }

    // Each second's flash and beep of the flashing clip in the film
    // exported now, with the playhead on that clip.
    void expectPlayedInAnExportNow() {
        seek(FLASHES * 1000 / 2);
        const std::string film = exportFilm(*window, sandbox.makeFolder(QStringLiteral("films")));
        ASSERT_FALSE(film.empty());
        const Korvel::Test::SyncReading reading = Korvel::Test::ReadSync(film, FLASHES);
        EXPECT_EQ(reading.flashes.size(), static_cast<size_t>(FLASHES)) << "frames of the clip";
        EXPECT_EQ(reading.beeps.size(), static_cast<size_t>(FLASHES)) << "sound of the clip";
        EXPECT_EQ(reading.lonelyFlashes, 0);
    }

    QString original;
    QString renamed;
    QString project;
};

// The user has looked at the renamed file in a new project first: read
// once already, it opens before the project's other file does.
TEST_F(RelinkedClipTest, AClipLocatedByItsNewNamePlaysAndExportsAtOnce) {
    restart();
    addClip(renamed);
    ASSERT_TRUE(lengthBecomes(FLASHES * 1000));
    ASSERT_NO_FATAL_FAILURE(open({QStringLiteral("Browse")}, {renamed}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Can't open the file");
    const Media::File* file = opened();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(QString(*file->path), renamed);
    EXPECT_FALSE(file->isFailed);
    EXPECT_EQ(QString(*flashing()->name), QStringLiteral("flashes renamed.mp4"));
    EXPECT_FALSE(flashing()->broken);
    ASSERT_TRUE(lengthBecomes(LENGTH));
    expectPlayedInAnExportNow();
}

// How the file of a clip kept as broken comes back on a later open.
struct ReturnCase {
    const char* name;
    // Located through the missing-file question (and the project saved and
    // opened again), or put back at its old path.
    bool located;
};

class KeptMissingClipTest : public RelinkedClipTest, public testing::WithParamInterface<ReturnCase> {};

TEST_P(KeptMissingClipTest, ComesBackWhenItsFileIsFound) {
    const ReturnCase& c = GetParam();
    // The disk was unplugged: the file is skipped, and its clip kept.
    ASSERT_NO_FATAL_FAILURE(openLater({QStringLiteral("Skip"), QStringLiteral("Keep")}));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return boxes.shown.size() == 2u && flashing()->broken; }));
    EXPECT_EQ(boxes.shown[1].title, "Can't open files");
    ASSERT_TRUE(provider().save(project));

    if (c.located) {
        ASSERT_NO_FATAL_FAILURE(openLater({QStringLiteral("Browse")}, {renamed}));
        ASSERT_NE(opened(), nullptr);
        ASSERT_TRUE(provider().save(project));
    } else {
        ASSERT_TRUE(QFile::rename(renamed, original));
    }
    ASSERT_NO_FATAL_FAILURE(openLater({}));
    const Media::File* file = opened();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(QString(*file->path), c.located ? renamed : original);
    EXPECT_FALSE(file->isFailed);
    EXPECT_FALSE(flashing()->broken);
    ASSERT_TRUE(lengthBecomes(LENGTH));
    expectPlayedInAnExportNow();
    EXPECT_TRUE(boxes.shown.empty()) << "nothing to ask of a file that is there";
}

INSTANTIATE_TEST_SUITE_P(Ways, KeptMissingClipTest,
                         testing::Values(ReturnCase{"LocatedOnALaterOpen", true},
                                         ReturnCase{"PutBackAtItsOldPath", false}),
                         [](const testing::TestParamInfo<ReturnCase>& info) { return info.param.name; });

}  // namespace
}  // namespace MainWindowTests
