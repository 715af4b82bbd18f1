// The music list over the real slideshow controller and the real player
// path: the composition controller, the playback controller and the SDL
// audio device (dummy driver).
#include "AudioPreviewSupport.h"
#include "SlideshowTestSupport.h"

#include "SlideshowMaster/AudioListModel.h"

#include <interface/Composition/Marker.h>
#include <interface/Message/Types/Messages.h>
#include <interface/PubSub/Subscriber.h>

#include <EventLoop.h>

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using TestSupport::pumpUntil;
using Role = AudioListModel::Role;

// Runs a probe at every change of the slideshows.
class SlideshowChanges : public PubSub::Subscriber<Message::Types::Changed<Slideshow::Object>> {
public:
    SlideshowChanges() : PubSub::Agent("SlideshowChanges") { subscribeAll(typeid(Slideshow::Object).name()); }
    void notify(const Message::Types::Changed<Slideshow::Object>&) override {
        if (probe)
            probe();
    }
    std::function<void()> probe;
};

class AudioListModelTest : public testing::Test {
protected:
    AudioListModelTest() {
        model.setSlideshow(client.object());
        client.addAudios({SlideshowTests::silence(3000), SlideshowTests::clickTrack(5)});
    }
    bool listed(int rows) {
        return pumpUntil([&] { return client.settled() && model.rowCount() == rows; });
    }
    QModelIndex row(int n) const { return model.index(n, 0); }
    QVariant read(int n, Role role) const { return model.data(row(n), role); }
    bool playing(int n) const { return read(n, Role::PlayingRole).toBool(); }
    long long playhead() const { return model.previewComposition().marker->position; }
    void play(int n, bool on) { model.changeItem(row(n), Role::PlayingRole, on); }
    // Runs the player until the row's position has passed `position`.
    bool playsPast(int n, long long position) {
        return pumpUntil([&] { return read(n, Role::PositionRole).toLongLong() > position; });
    }

    SlideshowTests::Stack stack{Composition::Controller::Providers::Own};
    Device::Controller devices;
    Playback::Controller playbacks;
    AudioPreviewTests::Renderers renderers;
    SlideshowTests::Client client;
    AudioListModel model;
};

TEST_F(AudioListModelTest, NewRowsFollowTheSlideshowAndAnswerOnlyTheirRoles) {
    ASSERT_TRUE(listed(2));
    const auto& audios = client.object()->audios;
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(read(n, Role::LengthRole).toLongLong(), audios[n]->length);
        EXPECT_EQ(read(n, Role::PositionRole).toLongLong(), 0);
        EXPECT_FALSE(read(n, Role::PlayingRole).toBool());
        EXPECT_FALSE(read(n, Role::CurrentRole).toBool());
        EXPECT_TRUE(read(n, Role::PlayableRole).toBool());
        EXPECT_EQ(read(n, Role::VolumeRole).toInt(), 25);
        EXPECT_EQ(read(n, Role::RightBorderRole).toLongLong(), audios[n]->endPosition);
    }
    EXPECT_EQ(read(0, Role::LengthRole).toLongLong(), 3000);

    struct Case {
        const char* what;
        QModelIndex index;
        int role;
    };
    const std::vector<Case> cases = {
        {"column 1", model.index(0, 1), Role::NameRole},
        {"no row", QModelIndex(), Role::NameRole},
        {"row count", model.index(2, 0), Role::NameRole},
        {"display", row(0), Qt::DisplayRole},
        {"below", row(0), Qt::UserRole},
        {"above", row(0), Role::RightBorderRole + 1},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(model.data(c.index, c.role).isValid()) << c.what;

    // Rows keep the slideshow's order after an addition at the front.
    client.addAudios({SlideshowTests::silence(1000)}, 0);
    ASSERT_TRUE(listed(3));
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(read(n, Role::LengthRole).toLongLong(), client.object()->audios[n]->length) << n;
    EXPECT_EQ(read(0, Role::LengthRole).toLongLong(), 1000);
}

TEST_F(AudioListModelTest, PlaysSeeksResumesWhereATrackStoodAndSwitches) {
    ASSERT_TRUE(listed(2));
    play(0, true);
    EXPECT_TRUE(playing(0));
    EXPECT_TRUE(read(0, Role::CurrentRole).toBool());
    EXPECT_FALSE(playing(1));
    ASSERT_TRUE(playsPast(0, 100));

    model.changeItem(row(0), Role::PositionRole, qint64(1500));
    EXPECT_EQ(playhead(), 1500);
    EXPECT_EQ(read(0, Role::PositionRole).toLongLong(), 1500);
    ASSERT_TRUE(playsPast(0, 1600));

    // Paused: the row keeps where it stood, and play resumes there.
    play(0, false);
    EXPECT_FALSE(playing(0));
    EXPECT_EQ(model.previewPlayback().audio, nullptr);
    const long long stood = read(0, Role::PositionRole).toLongLong();
    play(0, true);
    EXPECT_EQ(playhead(), stood);
    ASSERT_TRUE(playsPast(0, stood));

    // Another track starts at 0; the first keeps its own place, and starts
    // again from 0 when it is no longer current.
    play(1, true);
    EXPECT_TRUE(playing(1));
    EXPECT_FALSE(playing(0));
    EXPECT_FALSE(read(0, Role::CurrentRole).toBool());
    EXPECT_EQ(playhead(), 0);
    ASSERT_TRUE(playsPast(1, 200));
    const long long firstStood = read(0, Role::PositionRole).toLongLong();
    EXPECT_GE(firstStood, stood);
    const long long secondStood = read(1, Role::PositionRole).toLongLong();
    play(0, true);
    EXPECT_EQ(playhead(), 0);
    EXPECT_GE(read(1, Role::PositionRole).toLongLong(), secondStood);
}

TEST_F(AudioListModelTest, TheAudioDeviceConsumesTheTrackFromThePlayedPosition) {
    ASSERT_TRUE(listed(2));
    renderers.follow(&model.previewOutput());
    play(1, true);
    model.changeItem(row(1), Role::PositionRole, qint64(3000));
    ASSERT_TRUE(pumpUntil([&] { return renderers.of(&model.previewOutput()) != nullptr; }));
    Korvel::Player::IAudioRenderer* renderer = renderers.of(&model.previewOutput());
    ASSERT_TRUE(pumpUntil([&] { return renderer->IsPlaying() && renderer->GetCurrentPosition() > 3100 * 1000; }));
}

TEST_F(AudioListModelTest, RemovingThePlayingTrackStopsPlaybackFirst) {
    ASSERT_TRUE(listed(2));
    const Slideshow::Audio* second = client.object()->audios[1];
    play(1, true);
    SlideshowChanges changes;
    std::vector<int> statesSeen;
    changes.probe = [&] { statesSeen.push_back(model.previewPlayback().state); };
    QSignalSpy visible(&model, &AudioListModel::hasVisibleItems);
    model.removeItem(row(1));
    ASSERT_FALSE(statesSeen.empty());
    EXPECT_EQ(statesSeen.front(), Playback::Object::Paused);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_NE(model.data(row(0), Role::LengthRole).toLongLong(), 5000);
    EXPECT_EQ(client.object()->audios.size(), 1u);
    EXPECT_NE(client.object()->audios.front(), second);
    ASSERT_EQ(visible.count(), 1);
    EXPECT_TRUE(visible.at(0).at(0).toBool());
}

TEST_F(AudioListModelTest, VolumeAndBordersRoundTripThroughTheRoles) {
    ASSERT_TRUE(listed(2));
    const Slideshow::Audio* audio = client.object()->audios[1];
    model.changeItem(row(1), Role::VolumeRole, 20);
    EXPECT_EQ(audio->volume, 80);
    EXPECT_EQ(read(1, Role::VolumeRole).toInt(), 20);

    model.changeItem(row(1), Role::LeftBorderRole, qint64(1000));
    model.changeItem(row(1), Role::RightBorderRole, qint64(4000));
    EXPECT_EQ(audio->startPosition, 1000);
    EXPECT_EQ(audio->endPosition, 4000);
    EXPECT_EQ(read(1, Role::LeftBorderRole).toLongLong(), 1000);
    EXPECT_EQ(read(1, Role::RightBorderRole).toLongLong(), 4000);

    // A new volume reaches the playing track's source.
    play(1, true);
    model.changeItem(row(1), Role::VolumeRole, 10);
    EXPECT_EQ(model.previewSource().volume, 40);
}

}  // namespace
