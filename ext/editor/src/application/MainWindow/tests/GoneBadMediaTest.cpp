// A project of three clips whose middle file goes bad outside the program:
// before the project opens, before the export or while it runs. The export
// always ends, with the other clips' pictures and sound; a file that could
// not be read is told once, and named at the end as left out of the film,
// black and silent, never under a bare success.
#include "ExportTestSupport.h"
#include "MainWindowFixture.h"
#include "WindowExport.h"

#include <MainWindow/MainWindow.h>

#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>
#include <FileChanges.h>
#include <MediaFixtures.h>

#include <QtCore/QFile>

#include <ostream>

namespace MainWindowTests {
namespace {

using Korvel::Test::FileChange;

enum class When { BeforeOpen, BeforeExport, DuringExport };

struct GoneBadCase {
    const char* name;
    FileChange change;
    // The middle file's index is at its front: cut short, it still opens.
    bool indexAtFront;
    When when;
};

void PrintTo(const GoneBadCase& c, std::ostream* out) { *out << c.name; }

const QString leftOutWords =
    QStringLiteral("The input file is corrupted or missing from the specified location.");

class GoneBadMediaTest : public ExportingWindowFixture, public testing::WithParamInterface<GoneBadCase> {
protected:
    // 1 s, the 2 s clip whose file goes bad, 1 s.
    void placeClips() {
        const GoneBadCase& row = GetParam();
        const std::string source = clip(2).toStdString();
        const std::string middle =
            row.indexAtFront
                ? Korvel::Test::MakeWithFfmpeg("counter_2_faststart.mp4",
                                               {"-i", source, "-c", "copy", "-movflags", "+faststart"})
                : source;
        QFile::remove(changing);
        ASSERT_TRUE(QFile::copy(QString::fromStdString(middle), changing));
        addClip(clip(1));
        addClip(changing);
        addClip(clip(1));
        ASSERT_TRUE(lengthBecomes(4000));
    }
    void change() const {
        ASSERT_TRUE(Korvel::Test::ChangeFile(changing.toStdString(), GetParam().change, clip(1).toStdString()))
            << GetParam().name;
    }
    // Every clip's file has ended opening.
    bool filesSettled() const {
        for (const auto& entry : timeline()->clips)
            if (!entry.first->file || entry.first->file->isOpening)
                return false;
        return true;
    }
    // The boxes that name the file.
    std::size_t boxesNamingTheFile() const {
        std::size_t count = 0;
        for (const Message& box : boxes.shown)
            count += box.text.contains(changing) || box.detail.contains(changing);
        return count;
    }

    const QString changing = projectFile("changing.mp4");
};

TEST_P(GoneBadMediaTest, TheExportEndsWithTheOtherClipsAndTellsTheFileLeftOut) {
    const GoneBadCase& row = GetParam();
    placeClips();
    if (HasFatalFailure())
        return;
    if (row.when == When::BeforeOpen) {
        const QString project = projectFile("gone-bad.rmpj");
        ASSERT_TRUE(provider().save(project));
        ASSERT_TRUE(window->newProject());
        change();
        if (HasFatalFailure())
            return;
        window->loadProject(project);
        ASSERT_TRUE(lengthBecomes(4000));
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return filesSettled(); }));
    } else if (row.when == When::BeforeExport) {
        change();
        if (HasFatalFailure())
            return;
    }

    ExportEnd end;
    const std::string film = exportFilm(*window, sandbox.makeFolder(QStringLiteral("films")), end, [&] {
        if (row.when == When::DuringExport)
            change();
    });
    ASSERT_TRUE(end.ended) << "the export hung";
    ASSERT_FALSE(film.empty()) << "no film was written";
    // The first and the last clip's numbered frames and tone.
    EXPECT_GT(ExportTests::meanLuma(film, 0.5), 60);
    EXPECT_GT(ExportTests::meanLuma(film, 3.5), 60);
    EXPECT_GT(ExportTests::meanVolume(film, 0.2, 0.8), -40);
    EXPECT_GT(ExportTests::meanVolume(film, 3.2, 3.8), -40);
    if (row.when != When::DuringExport) {
        // The middle clip's span black and silent.
        EXPECT_LT(ExportTests::meanLuma(film, 2.0), 20);
        EXPECT_LT(ExportTests::meanVolume(film, 1.2, 2.8), -60);
    }

    // Saved, with the file named as left out in the box's extra line.
    EXPECT_FALSE(end.failed) << end.words.toStdString();
    EXPECT_EQ(end.words, QStringLiteral("Your file 'film.mp4' has been saved successfully."));
    EXPECT_TRUE(end.additionalInfo.contains(changing)) << end.additionalInfo.toStdString();
    EXPECT_TRUE(end.additionalInfo.contains(leftOutWords)) << end.additionalInfo.toStdString();
    EXPECT_LE(boxesNamingTheFile(), 1u) << "told more than once";
}

INSTANTIATE_TEST_SUITE_P(
    MainWindowTests, GoneBadMediaTest,
    testing::Values(GoneBadCase{"DeletedBeforeExport", FileChange::Deleted, false, When::BeforeExport},
                    GoneBadCase{"MovedBeforeExport", FileChange::Moved, false, When::BeforeExport},
                    GoneBadCase{"CutIndexAtEndBeforeOpen", FileChange::Truncated, false, When::BeforeOpen},
                    GoneBadCase{"CutIndexAtEndBeforeExport", FileChange::Truncated, false, When::BeforeExport},
                    GoneBadCase{"CutIndexAtEndDuringExport", FileChange::Truncated, false, When::DuringExport},
                    GoneBadCase{"CutIndexAtFrontBeforeExport", FileChange::Truncated, true, When::BeforeExport},
                    GoneBadCase{"CutIndexAtFrontDuringExport", FileChange::Truncated, true, When::DuringExport},
                    GoneBadCase{"ScrambledBeforeOpen", FileChange::Scrambled, false, When::BeforeOpen},
                    GoneBadCase{"ScrambledBeforeExport", FileChange::Scrambled, false, When::BeforeExport},
                    GoneBadCase{"ScrambledDuringExport", FileChange::Scrambled, false, When::DuringExport},
                    GoneBadCase{"SameSizeVideoBeforeExport", FileChange::SameSize, false, When::BeforeExport},
                    GoneBadCase{"SameSizeVideoDuringExport", FileChange::SameSize, false, When::DuringExport}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace MainWindowTests
