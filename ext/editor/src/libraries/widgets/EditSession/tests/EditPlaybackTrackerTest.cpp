#include "FakeEditorController.h"

#include "../EditPlaybackTracker.h"
#include "../ModelEditor.h"

#include <interface/Composition/Marker.h>
#include <interface/Composition/MarkerView.h>
#include <interface/Composition/Range.h>
#include <interface/Playback/Object.h>
#include <interface/Playback/View.h>
#include <interface/Timeline/Clip.h>
#include <qtaids/ExclusiveClient.h>
#include <qtaids/ExclusiveService.h>

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

namespace {

// The player's side: owns the playback and its playhead.
struct PlayerModel : Playback::Details::ObjectViewBase, Composition::Details::MarkerViewBase {
    PlayerModel() : PubSub::Agent("PlaybackController") {
        marker.position = 1500;
        playback.position = &marker;
        Composition::Details::MarkerViewBase::doAdd(&marker, true);
        Playback::Details::ObjectViewBase::doAdd(&playback, true);
    }
    void move(long long position, bool user) {
        auto chain = Composition::Details::MarkerViewBase::change(&marker);
        chain->position = position;
        chain->user = user;
    }
    void setState(Playback::Object::State state) { Playback::Details::ObjectViewBase::change(&playback)->state = state; }
    void setWaiting(bool waiting) { Playback::Details::ObjectViewBase::change(&playback)->isWaiting = waiting; }

    Composition::Marker marker;
    Playback::Object playback;
};

class EditPlaybackTrackerTest : public ::testing::Test {
protected:
    EditPlaybackTrackerTest()
        : editor([](const ModelEditor::Clips&, const Timeline::Object*) { return true; }, nullptr),
          session(editor.session()),
          client(&service),
          tracker(&client, &editor, session) {
        range.from = 1000;
        range.to = 3000;
        clip.previewRange = &range;
        controller.edit(session, nullptr, {&clip});
        client.use();
        tracker.setPlayback(&player.playback);
    }

    FakeEditorController controller;
    ModelEditor editor;
    const Editor::Object* session;
    Composition::Range range;
    Timeline::Clip clip;
    ExclusiveService service;
    ExclusiveClient client;
    PlayerModel player;
    EditPlaybackTracker tracker;
};

TEST_F(EditPlaybackTrackerTest, UserMovesInsideTheClipKeepTheHold) {
    QSignalSpy position(&tracker, &EditPlaybackTracker::playbackPositionChanged);
    QSignalSpy edit(&tracker, &EditPlaybackTracker::editPositionChanged);
    for (long long at : {1000LL, 2000LL, 3000LL}) {
        player.move(at, true);
        EXPECT_TRUE(client.isInUse()) << at;
    }
    EXPECT_EQ(position.count(), 3);
    EXPECT_EQ(edit.count(), 3);
    EXPECT_EQ(tracker.currentPosition(), 3000);
}

TEST_F(EditPlaybackTrackerTest, LeavingTheClipEndsTheHold) {
    for (long long at : {3001LL, 999LL}) {
        client.use();
        QSignalSpy edit(&tracker, &EditPlaybackTracker::editPositionChanged);
        player.move(at, true);
        EXPECT_FALSE(client.isInUse()) << at;
        EXPECT_EQ(edit.count(), 0) << at;
    }
}

TEST_F(EditPlaybackTrackerTest, MovesByPlaybackLeadToNoCheck) {
    QSignalSpy position(&tracker, &EditPlaybackTracker::playbackPositionChanged);
    QSignalSpy edit(&tracker, &EditPlaybackTracker::editPositionChanged);
    player.move(5000, false);
    EXPECT_TRUE(client.isInUse());
    EXPECT_EQ(position.count(), 0);
    EXPECT_EQ(edit.count(), 0);
}

TEST_F(EditPlaybackTrackerTest, StartingPlaybackEndsTheHold) {
    QSignalSpy state(&tracker, &EditPlaybackTracker::playbackStateChanged);
    player.setState(Playback::Object::Playing);
    EXPECT_EQ(state.count(), 1);
    EXPECT_TRUE(tracker.playing());
    EXPECT_FALSE(client.isInUse());
    EXPECT_EQ(service.holder(), nullptr);

    player.setState(Playback::Object::Paused);
    EXPECT_EQ(state.count(), 2);
    player.setState(Playback::Object::Playing);
    EXPECT_EQ(state.count(), 3) << "without the hold only the signal";
}

TEST_F(EditPlaybackTrackerTest, ACheckWaitsForAScheduledLoad) {
    QSignalSpy position(&tracker, &EditPlaybackTracker::playbackPositionChanged);
    QSignalSpy edit(&tracker, &EditPlaybackTracker::editPositionChanged);
    controller.loadScheduled.insert(session);
    player.move(2000, true);
    EXPECT_EQ(position.count(), 1);
    EXPECT_EQ(edit.count(), 0);
    controller.load(session);
    EXPECT_EQ(edit.count(), 1);
    controller.load(session);
    EXPECT_EQ(edit.count(), 1) << "the pending check ran once";

    // The load brought other clips: the playhead left them.
    Composition::Range later;
    later.from = 5000;
    later.to = 6000;
    Timeline::Clip other;
    other.previewRange = &later;
    controller.loadScheduled.insert(session);
    player.move(2500, true);
    controller.edit(session, nullptr, {&other});
    controller.load(session);
    EXPECT_FALSE(client.isInUse());
}

TEST_F(EditPlaybackTrackerTest, PlaybackAvailableWhenItStopsWaiting) {
    QSignalSpy available(&tracker, &EditPlaybackTracker::playbackAvailable);
    player.setWaiting(true);
    player.setWaiting(true);
    EXPECT_EQ(available.count(), 0);
    player.setWaiting(false);
    EXPECT_EQ(available.count(), 1);
}

TEST_F(EditPlaybackTrackerTest, SeekMovesThePlayheadAsTheUser) {
    QSignalSpy edit(&tracker, &EditPlaybackTracker::editPositionChanged);
    tracker.seekTo(2200);
    EXPECT_EQ(player.marker.position, 2200);
    EXPECT_TRUE(player.marker.user);
    EXPECT_EQ(edit.count(), 1);
    tracker.seekTo(100);
    EXPECT_FALSE(client.isInUse());
}

TEST_F(EditPlaybackTrackerTest, WithoutPlaybackNothingHappens) {
    tracker.setPlayback(nullptr);
    tracker.seekTo(2200);
    EXPECT_EQ(player.marker.position, 1500);
    EXPECT_EQ(tracker.currentPosition(), 0);
    EXPECT_FALSE(tracker.playing());
    player.setState(Playback::Object::Playing);
    EXPECT_TRUE(client.isInUse());
}

TEST_F(EditPlaybackTrackerTest, AnEndedSessionStillLetsGoOfThePlayerOnPlay) {
    QSignalSpy position(&tracker, &EditPlaybackTracker::playbackPositionChanged);
    controller.end(session);
    player.move(2000, true);
    EXPECT_EQ(position.count(), 0) << "no live session";
    player.setState(Playback::Object::Playing);
    EXPECT_FALSE(client.isInUse());
}

}  // namespace
