// The film maker's music player over the real player path: the media and
// composition controllers, the playback controller and the SDL audio
// device (dummy driver).
#include "AudioPreviewSupport.h"

#include "FilmMaker/PlaybackController.h"

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using TestSupport::pumpUntil;

struct Report {
    const Timeline::Clip* clip;
    long long position;
    long long duration;
};

class PlaybackControllerTest : public testing::Test {
protected:
    PlaybackControllerTest() {
        QObject::connect(&controller, &FilmMaker::PlaybackController::playbackTimeChanged,
                         [this](const Timeline::Clip* clip, long long position, long long duration) {
                             reports.push_back({clip, position, duration});
                         });
        QObject::connect(&controller, &FilmMaker::PlaybackController::stopped,
                         [this](const Timeline::Clip* clip) { stops.push_back(clip); });
        first.file = players.chain.open(Korvel::Test::SteadyLevel(0.3, 44100, 3000));
        second.file = players.chain.open(Korvel::Test::SteadyLevel(0.3, 44100, 5000));
    }

    static long long lengthOf(const Timeline::Clip& clip) {
        const Composition::Range* whole = clip.file->composition->range;
        return whole->to - whole->from;
    }
    const Composition::Marker& playhead() const { return *controller.previewComposition().marker; }
    // Runs the player until it has moved the playhead past `position`.
    bool playsPast(long long position) {
        return pumpUntil([&] { return !reports.empty() && reports.back().position > position; });
    }

    AudioPreviewTests::Players players;
    FilmMaker::PlaybackController controller;
    Timeline::Clip first;
    Timeline::Clip second;
    std::vector<Report> reports;
    std::vector<const Timeline::Clip*> stops;
};

TEST_F(PlaybackControllerTest, BuildsItsChainAndOffersItsComposition) {
    const Composition::Object& composition = controller.previewComposition();
    ASSERT_NE(composition.marker, nullptr);
    ASSERT_NE(composition.audio, nullptr);
    EXPECT_EQ(composition.ranges.size(), 2u);
    EXPECT_EQ(controller.composition(), &composition);
    EXPECT_EQ(controller.previewPlayback().position, composition.marker);
    EXPECT_EQ(controller.previewOutput().playback, &controller.previewPlayback());
    EXPECT_EQ(controller.previewOutput().volume, 1.0);
    EXPECT_TRUE(players.playbacks.control(&controller.previewPlayback()));
}

TEST_F(PlaybackControllerTest, StopAndSeekWhileIdleChangeNothing) {
    const long long before = playhead().position;
    controller.setPlayingPosition(before + 700);
    controller.stop();
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0], nullptr);
    EXPECT_EQ(controller.previewPlayback().state, Playback::Object::Paused);
    EXPECT_EQ(controller.previewPlayback().audio, nullptr);
    EXPECT_EQ(playhead().position, before);
    EXPECT_TRUE(reports.empty());
}

TEST_F(PlaybackControllerTest, PlaysFromThePositionAndReportsOnlyThePlayersMoves) {
    controller.play(&first, 1000);
    // The move made by play is not reported.
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(playhead().position, 1000);
    EXPECT_EQ(controller.previewPlayback().state, Playback::Object::Playing);
    EXPECT_EQ(controller.previewPlayback().audio, controller.previewComposition().audio);
    for (const Composition::Range* range : controller.previewComposition().ranges)
        EXPECT_EQ(range->to - range->from, lengthOf(first));
    EXPECT_EQ(controller.linkedSound(), first.file->composition->audio);

    ASSERT_TRUE(playsPast(1200));
    for (const Report& report : reports) {
        EXPECT_EQ(report.clip, &first);
        EXPECT_GE(report.position, 1000);
        EXPECT_EQ(report.duration, lengthOf(first));
    }

    // Nor is the move made by setPlayingPosition, nor one to where it stands.
    const std::size_t heard = reports.size();
    controller.setPlayingPosition(300);
    EXPECT_EQ(playhead().position, 300);
    controller.setPlayingPosition(300);
    EXPECT_EQ(reports.size(), heard);
}

TEST_F(PlaybackControllerTest, TheSoundReachesTheAudioDeviceFromThePlayedPosition) {
    players.renderers.follow(&controller.previewOutput());
    controller.play(&second, 2000);
    ASSERT_TRUE(pumpUntil([&] { return players.renderers.of(&controller.previewOutput()) != nullptr; }));
    Korvel::Player::IAudioRenderer* renderer = players.renderers.of(&controller.previewOutput());
    ASSERT_TRUE(pumpUntil([&] { return renderer->IsPlaying() && renderer->GetCurrentPosition() > 2100 * 1000; }));
    EXPECT_LT(renderer->GetCurrentPosition(), lengthOf(second) * 1000);
}

TEST_F(PlaybackControllerTest, ASecondClipAfterTheFirstTakesItsFileAndReports) {
    controller.play(&first, 0);
    ASSERT_TRUE(playsPast(100));
    controller.stop();
    ASSERT_EQ(stops, std::vector<const Timeline::Clip*>{&first});
    EXPECT_EQ(controller.playingClip(), nullptr);

    reports.clear();
    controller.play(&second, 500);
    EXPECT_EQ(controller.linkedSound(), second.file->composition->audio);
    for (const Composition::Range* range : controller.previewComposition().ranges)
        EXPECT_EQ(range->to - range->from, lengthOf(second));
    ASSERT_TRUE(playsPast(700));
    for (const Report& report : reports) {
        EXPECT_EQ(report.clip, &second);
        EXPECT_EQ(report.duration, lengthOf(second));
    }
}

TEST_F(PlaybackControllerTest, TakesTheClipsVolumeAtTheTimeOfPlay) {
    first.volume = 40;
    controller.play(&first, 0);
    EXPECT_EQ(controller.previewSource().volume, 40);
    first.volume = 150;
    EXPECT_EQ(controller.previewSource().volume, 40);
    controller.stop();
    controller.play(&first, 0);
    EXPECT_EQ(controller.previewSource().volume, 150);
}

TEST_F(PlaybackControllerTest, ReconnectWithoutAFileLeavesTheSourceUnlinked) {
    controller.play(&first, 0);
    ASSERT_NE(controller.linkedSound(), nullptr);
    controller.reconnect(nullptr);
    EXPECT_EQ(controller.linkedSound(), nullptr);
    Timeline::Clip fileless;
    controller.reconnect(&fileless);
    EXPECT_EQ(controller.linkedSound(), nullptr);
}

}  // namespace
