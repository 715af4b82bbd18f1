// Films made in the window and exported through its export dialog, read
// back from the written file: a clip's fades darken the picture at its ends
// as the player shows it, and music in each audio format that the open
// dialogs offer is heard, on the main audio track and on the voice-over
// track.
#include "ExportTestSupport.h"
#include "MainWindowFixture.h"
#include "WindowExport.h"

#include <view/Workspace/WorkspaceWidget.h>

#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Messages.h>
#include <interface/Timeline/Object.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Selection/Set.h>
#include <interface/TrackTypes/TrackType.h>
#include <interface/Types/String.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <QtTest/QTest>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <cmath>
#include <string>
#include <vector>

namespace MainWindowTests {
namespace {

class ExportedFilmTest : public ExportingWindowFixture {
protected:
    std::string exportFilm() { return MainWindowTests::exportFilm(*window, sandbox.makeFolder(QStringLiteral("films"))); }

    // Types the value into the spin box of the clip's general settings and
    // leaves it, as a user does.
    void typeSetting(const char* name, int value) {
        // The video clip's panel; the audio clip's has its namesakes.
        QSpinBox* box = nullptr;
        ASSERT_TRUE(TestSupport::pumpUntil([&] {
            for (QSpinBox* shown : child<WorkspaceWidget>("workspaceWidget")->findChildren<QSpinBox*>(QString::fromLatin1(name)))
                if (shown->isVisible() && shown->isEnabled())
                    box = shown;
            return box != nullptr;
        })) << name;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
        QTest::keyClick(box, Qt::Key_Return);
        TestSupport::settle();
    }

    const Timeline::Clip* videoClip() const {
        for (const auto& [clip, timing] : timeline()->clips)
            if (clip->type == Timeline::Clip::Video)
                return clip;
        return nullptr;
    }
};

// A bright 320x180 picture of 4 s at 30 fps with a tone.
QString brightClip() {
    return QString::fromStdString(Korvel::Test::MakeWithFfmpeg(
        "bright_with_tone.mp4", {"-f", "lavfi", "-i", "color=c=0xc8c8c8:s=320x180:r=30:d=4", "-f", "lavfi", "-i",
                                 "sine=f=440:r=44100:d=4", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac",
                                 "-shortest"}));
}

TEST_F(ExportedFilmTest, TheClipsFadesDarkenTheExportedPictureAtItsEnds) {
    addClip(brightClip());
    ASSERT_TRUE(lengthBecomes(4000));
    const Timeline::Clip* clip = videoClip();
    ASSERT_NE(clip, nullptr);
    clickClip(clip);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->selection->items.count(clip) == 1; }));
    QToolButton* edit = child<QWidget>("editPanel")->findChild<QToolButton*>(QStringLiteral("editButton"));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return edit->isEnabled(); }));
    QTest::mouseClick(edit, Qt::LeftButton);
    TestSupport::settle();
    typeSetting("fadeInSpinBox", 1500);
    typeSetting("fadeOutSpinBox", 1500);
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        const Timeline::ClipTiming& timing = timeline()->clips.at(clip);
        return timing.fadeInDuraion == 1500 && timing.fadeOutDuraion == 1500;
    }));

    const std::string film = exportFilm();
    ASSERT_FALSE(film.empty());
    const double full = ExportTests::meanLuma(film, 2.0);
    ASSERT_GT(full, 150);
    // Dark at the very ends, half way at the middle of each fade.
    EXPECT_LT(ExportTests::meanLuma(film, 0.05), 0.1 * full);
    EXPECT_NEAR(ExportTests::meanLuma(film, 0.75), 0.5 * full, 0.12 * full);
    EXPECT_NEAR(ExportTests::meanLuma(film, 3.25), 0.5 * full, 0.12 * full);
    EXPECT_LT(ExportTests::meanLuma(film, 3.95), 0.1 * full);
}

// A click track in one of the audio formats of the open dialogs.
struct MusicRow {
    const char* extension;
    const char* codec;
    bool voiceOver;
};

class ExportedMusicTest : public ExportedFilmTest, public testing::WithParamInterface<MusicRow> {};

TEST_P(ExportedMusicTest, TheMusicIsHeardInTheExport) {
    const MusicRow& row = GetParam();
    const std::string clicks = Korvel::Test::MakeWithFfmpeg(
        "window_clicks.wav",
        {"-f", "lavfi", "-i", "aevalsrc=exprs=if(lt(mod(t\\,0.5)\\,0.02)\\,0.8*sin(2*PI*1000*t)\\,0):s=44100:c=stereo:d=3"});
    const std::string music = Korvel::Test::MakeWithFfmpeg(std::string("window_clicks.") + row.extension,
                                                           {"-i", clicks, "-c:a", row.codec});
    const double source = ExportTests::meanVolume(music);
    ASSERT_LT(source, -10);

    // A picture without sound under the music.
    addClip(QString::fromStdString(Korvel::Test::MakeWithFfmpeg(
        "silent_picture.mp4", {"-f", "lavfi", "-i", "color=c=gray:s=160x120:r=25:d=3", "-c:v", "libx264"})));
    if (row.voiceOver) {
        // As a voice-over recording arrives when it stops.
        const int before = clipCount();
        const Types::String path(QString::fromStdString(music));
        Timeline::ClipAddRequest request(timeline());
        request.path = &path;
        request.track = TrackTypes::SecondAudio;
        request.position = 0;
        PubSub::publish(request);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return clipCount() > before; }));
    } else {
        addClip(QString::fromStdString(music));
    }
    const Timeline::ClipTiming* placed = nullptr;
    for (const auto& [clip, timing] : timeline()->clips)
        if (clip->type == Timeline::Clip::Audio &&
            timing.track == (row.voiceOver ? TrackTypes::SecondAudio : TrackTypes::MainAudio))
            placed = &timing;
    ASSERT_NE(placed, nullptr);
    EXPECT_NEAR(placed->duration, 3000, 60) << "the music lasts as long as its file";

    const std::string film = exportFilm();
    ASSERT_FALSE(film.empty());
    EXPECT_NEAR(ExportTests::meanVolume(film, 2.5), source, 2.5);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ExportedMusicTest,
    testing::Values(MusicRow{"mp3", "libmp3lame", false}, MusicRow{"mp3", "libmp3lame", true},
                    MusicRow{"wav", "pcm_s16le", false}, MusicRow{"m4a", "aac", false}, MusicRow{"aac", "aac", false},
                    MusicRow{"aac", "aac", true}, MusicRow{"flac", "flac", false}, MusicRow{"ogg", "libvorbis", false},
                    MusicRow{"opus", "libopus", false}, MusicRow{"wma", "wmav2", false},
                    MusicRow{"aiff", "pcm_s16be", false}, MusicRow{"ac3", "ac3", false},
                    MusicRow{"ac3", "ac3", true}),
    [](const testing::TestParamInfo<MusicRow>& info) {
        return std::string(info.param.extension) + (info.param.voiceOver ? "_voiceOver" : "_music");
    });

}  // namespace
}  // namespace MainWindowTests
