// A clip's file cut short, written over (also by another video of its own
// size) or deleted while the project plays:
// the user is told once which file can no longer be read, the player goes
// on with the rest of the film, the project keeps the file, and the file
// put back is read again. Cut short or deleted before an export: the export
// ends with the clip black and silent, and the user is told of the file.
#include "ExportTestSupport.h"
#include "MainWindowFixture.h"
#include "WindowExport.h"

#include <view/Player/PlayerControlPanel.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <playdeck/Control.h>

#include <EventLoop.h>
#include <FileChanges.h>
#include <MediaFixtures.h>
#include <VideoWindowCounter.h>

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

namespace MainWindowTests {
namespace {

using Korvel::Player::Control;
using Korvel::Test::FileChangeCase;

// Two clips of numbered frames: the 2 s one whose file changes, then 1 s.
class UnreadableFileFixture : public ExportingWindowFixture {
protected:
    static constexpr long long firstLength = 2000;

    void placeClips() {
        QFile::remove(changing);
        ASSERT_TRUE(QFile::copy(clip(2), changing));
        addClip(changing);
        addClip(clip(1));
        ASSERT_TRUE(lengthBecomes(firstLength + 1000));
        followPlayer();
    }
    // The player's controls and the control of what it plays.
    void followPlayer() {
        auto* panel = child<PlayerControlPanel>("playerControlPanel");
        play = panel->findChild<QToolButton*>(QStringLiteral("playButton"));
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return panel->playback() && playbacks->control(panel->playback()); }));
        control = playbacks->control(panel->playback());
    }
    // As the user does it, written over with another video when replaced.
    void change(const FileChangeCase& how) const {
        // Grown to its size, the smaller clip.
        const std::string other =
            how.change == Korvel::Test::FileChange::SameSize ? clip(1).toStdString() : Korvel::Test::Fixture("h264_aac.mp4");
        ASSERT_TRUE(Korvel::Test::ChangeFile(changing.toStdString(), how.change, other));
    }
    // Plays from `from` until the second clip shows its pictures, and on to
    // the end.
    bool playsOnIntoTheSecondClip(long long from) {
        seek(from);
        QTest::mouseClick(play, Qt::LeftButton);
        return TestSupport::pumpUntil([&] {
                   return control->playbackState() == Control::Playing && position() > firstLength + 300 &&
                          drawn() > 0;
               }) &&
               TestSupport::pumpUntil([&] { return control->playbackState() == Control::Paused; });
    }
    // Plays from 0.5 s until the first clip shows one of its frames from
    // there on; pauses there.
    bool showsTheFirstClip() {
        seek(500);
        QTest::mouseClick(play, Qt::LeftButton);
        const bool shown = TestSupport::pumpUntil([&] {
            const int frame = drawn();
            return control->playbackState() == Control::Playing && position() < firstLength && frame >= 15 &&
                   frame < 60;
        });
        QTest::mouseClick(play, Qt::LeftButton);
        return shown && TestSupport::pumpUntil([&] { return control->playbackState() == Control::Paused; });
    }
    long long position() const { return timeline()->composition->marker->position; }
    static int drawn() { return Korvel::Test::CounterDrawn(Korvel::Test::FindVideoWindow()); }
    std::vector<Message> told() const { return boxes.titled(QStringLiteral("Can't read file")); }
    QString toldText() const {
        return QStringLiteral("The file %1 can no longer be read.<br>The input file is corrupted or missing from the "
                              "specified location.")
            .arg(changing);
    }

    const QString changing = projectFile("changing.mp4");
    QToolButton* play = nullptr;
    const Control* control = nullptr;
};

class UnreadableFileTest : public UnreadableFileFixture, public testing::WithParamInterface<FileChangeCase> {};

TEST_P(UnreadableFileTest, IsToldOnceThePlayerGoesOnAndTheFilePutBackIsReadAgain) {
    placeClips();
    if (HasFatalFailure())
        return;
    seek(0);
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return drawn() >= 10 && position() < firstLength; }));
    change(GetParam());
    if (HasFatalFailure())
        return;

    // Played on to the end, and once more from within the changed clip.
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return position() > firstLength + 300; })) << "the player stopped";
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return control->playbackState() == Control::Paused; }));
    ASSERT_TRUE(playsOnIntoTheSecondClip(500)) << "Play does nothing after the file changed";
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !told().empty(); })) << "nothing is told";
    ASSERT_EQ(told().size(), 1u) << "told once";
    EXPECT_EQ(told().front().text, toldText());
    EXPECT_TRUE(told().front().detail.contains(changing)) << told().front().detail.toStdString();

    const QString project = projectFile("changing.rmpj");
    ASSERT_TRUE(provider().save(project));
    const Timeline::Clip* first = nullptr;
    for (const auto& entry : timeline()->clips)
        if (entry.second.timestamp == 0 && entry.first->type == Timeline::Clip::Video)
            first = entry.first;
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->broken);
    EXPECT_EQ(QString(*first->file->path), changing);

    // Put back: the clip shows its frames again, without another word.
    QFile::remove(changing);
    ASSERT_TRUE(QFile::copy(clip(2), changing));
    EXPECT_TRUE(showsTheFirstClip()) << "shown " << drawn();
    ASSERT_TRUE(playsOnIntoTheSecondClip(1000));
    EXPECT_EQ(told().size(), 1u);

    // The saved project holds the file.
    ASSERT_TRUE(window->newProject());
    window->loadProject(project);
    ASSERT_TRUE(lengthBecomes(firstLength + 1000));
    followPlayer();
    EXPECT_TRUE(showsTheFirstClip()) << "shown " << drawn();
    EXPECT_EQ(told().size(), 1u);
}

// Cut short or deleted before an export; a file written over before it
// reads as the file it now is.
class UnreadableBeforeExportTest : public UnreadableFileTest {};

TEST_P(UnreadableBeforeExportTest, TheExportEndsWithTheClipBlackAndSilentAndIsToldOnce) {
    placeClips();
    if (HasFatalFailure())
        return;
    change(GetParam());
    if (HasFatalFailure())
        return;

    const std::string film = exportFilm(*window, sandbox.makeFolder(QStringLiteral("films")));
    ASSERT_FALSE(film.empty()) << "the export did not end";
    // The second clip's numbered frames and its tone; the changed clip's
    // span black and silent.
    EXPECT_GT(ExportTests::meanLuma(film, 2.5), 60);
    EXPECT_LT(ExportTests::meanLuma(film, 1.0), 20);
    EXPECT_LT(ExportTests::meanVolume(film, 1.8), -60);
    EXPECT_GT(ExportTests::meanVolume(film), -40);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !told().empty(); })) << "nothing is told";
    ASSERT_EQ(told().size(), 1u) << "told once";
    EXPECT_EQ(told().front().text, toldText());

    // The player on the same timeline plays on into the second clip.
    ASSERT_TRUE(playsOnIntoTheSecondClip(500)) << "Play does nothing after the export";
    EXPECT_EQ(told().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(MainWindowTests, UnreadableFileTest,
                         testing::Values(Korvel::Test::truncated, Korvel::Test::replaced, Korvel::Test::deleted,
                                         Korvel::Test::sameSize),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(MainWindowTests, UnreadableBeforeExportTest,
                         testing::Values(Korvel::Test::truncated, Korvel::Test::deleted),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace MainWindowTests
