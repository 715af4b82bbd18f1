// The playback controller between a widget, the stream providers, the
// playhead marker and the renderers linked to the outputs.
#include <logic/Connection/Synchronizer.h>
#include <logic/Playback/Controller.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/MarkerView.h>
#include <interface/Composition/Range.h>
#include <interface/Composition/RangeView.h>
#include <interface/Connection/View.h>
#include <interface/Device/Output.h>
#include <interface/Device/OutputViewBase.h>
#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>
#include <interface/Playback/Details/ObjectViewBase.h>
#include <interface/Playback/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Stream/View.h>

#include <playdeck/Control.h>

#include "PlaybackFixtures.h"

#include <EventLoop.h>
#include <FakeRenderers.h>
#include <NumberedAudio.h>
#include <NumberedFrames.h>

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Korvel::Player::Control;
using Korvel::Proc::IStreamAudio;
using Korvel::Proc::IStreamVideo;
using PlayerTest::FakeVideoRenderer;
using PlayerTest::NumberedAudio;

using PlaybackTest::Provider;
using PlaybackTest::Timeline;

// What a player widget does: adds playbacks and edits them.
class Widget : public Playback::Details::ObjectViewBase, public PubSub::Publisher<Playback::FrameSeekRequest> {
public:
    Widget() : PubSub::Agent("Widget") {}
    void add(Playback::Object* playback) { doAdd(playback, false); }
    void remove(Playback::Object* playback) { doRemove(playback); }
    SetterChain edit(const Playback::Object* playback) { return change(playback); }
    void frameSeek(const Playback::Object* playback, int frames) { publish(Playback::FrameSeekRequest(playback, frames)); }
};

// Owns a video output and links it to a renderer, as the device controller does.
class Devices : public Device::OutputViewBase<Media::Video>,
                public Connection::View<Device::Output<Media::Video>, Korvel::Player::IVideoRenderer> {
public:
    Devices() : PubSub::Agent("Devices") { Message::View<Device::Output<Media::Video>>::doAdd(&output, true); }
    ~Devices() override { Message::View<Device::Output<Media::Video>>::doRemove(&output); }
    void link(Korvel::Player::IVideoRenderer* renderer) { addConnection(&output, renderer); }
    void unlink(Korvel::Player::IVideoRenderer* renderer) { removeConnection(&output, renderer); }
    void show(const Playback::Object* playback) {
        auto chain = Message::View<Device::Output<Media::Video>>::change(&output);
        chain->playback = playback;
    }

    Device::Output<Media::Video> output;
};

class PlaybackControllerTest : public ::testing::Test {
protected:
    Connection::Synchronizer synchronizer;
    Provider<Media::Video, IStreamVideo> videos{[] { return new NumberedFrames(std::vector<long long>(100, NumberedFrames::FRAME), {25, 1}); }};
    Provider<Media::Audio, IStreamAudio> audios{[] { return new NumberedAudio(200); }};
    Timeline timeline;
    Composition::Object composition;
    FakeVideoRenderer renderer;
    Playback::Controller controller;
    Widget widget;
    Devices devices;
    Media::Video video;
    Media::Audio audio;

    void TearDown() override { timeline.marker.parent = nullptr; }

    Playback::Object playbackOf(bool withVideo, bool withAudio) {
        Playback::Object playback;
        playback.video = withVideo ? &video : nullptr;
        playback.audio = withAudio ? &audio : nullptr;
        playback.position = &timeline.marker;
        return playback;
    }
    void setState(const Playback::Object* playback, Playback::Object::State state) { widget.edit(playback)->state = state; }
    // Adds the playback and shows it on the renderer.
    void addShown(Playback::Object* playback) {
        widget.add(playback);
        devices.link(&renderer);
        devices.show(playback);
    }
    // Makes the timeline's range the composition's main range.
    void setMainRange(long long from, long long to) {
        composition.range = &timeline.range;
        timeline.marker.parent = &composition;
        timeline.setRange(from, to);
    }
};

TEST_F(PlaybackControllerTest, BindsStreamsOfItsMediaAndStopsWaiting) {
    QSignalSpy busy(&controller, &Playback::Controller::isBusy);
    Playback::Object playback = playbackOf(true, true);
    widget.add(&playback);

    ASSERT_EQ(videos.owned().size(), 1u);
    ASSERT_EQ(audios.owned().size(), 1u);
    EXPECT_EQ(videos.owned()[0]->source, &video);
    EXPECT_EQ(audios.owned()[0]->source, &audio);
    EXPECT_FALSE(playback.isWaiting);
    EXPECT_EQ(busy.count(), 1);
    ASSERT_NE(controller.control(&playback), nullptr);
    widget.remove(&playback);
}

TEST_F(PlaybackControllerTest, PlaybackWithoutMediaRequestsNothing) {
    Playback::Object playback = playbackOf(false, false);
    widget.add(&playback);
    EXPECT_TRUE(videos.owned().empty());
    EXPECT_TRUE(audios.owned().empty());
    widget.remove(&playback);
}

TEST_F(PlaybackControllerTest, UnavailableStreamsKeepThePlaybackWaiting) {
    videos.available = false;
    Playback::Object playback = playbackOf(true, true);
    widget.add(&playback);
    EXPECT_TRUE(playback.isWaiting);
    widget.remove(&playback);
}

TEST_F(PlaybackControllerTest, DroppingTheMediaReleasesTheRequests) {
    Playback::Object playback = playbackOf(true, false);
    widget.add(&playback);
    ASSERT_EQ(videos.owned().size(), 1u);
    {
        auto chain = widget.edit(&playback);
        chain->video = nullptr;
    }
    EXPECT_TRUE(videos.owned().empty());
    EXPECT_EQ(videos.removals, 1);
    EXPECT_TRUE(playback.isWaiting);
    widget.remove(&playback);
}

TEST_F(PlaybackControllerTest, BoundRangeShapesRequestsAndPositions) {
    timeline.setRange(10000, 20000);
    Playback::Object playback = playbackOf(true, false);
    playback.boundRange = &timeline.range;
    timeline.moveMarker(12000);
    widget.add(&playback);
    ASSERT_EQ(videos.owned().size(), 1u);
    EXPECT_EQ(videos.owned()[0]->from, 10000);
    EXPECT_EQ(videos.owned()[0]->to, 20000);
    Control* control = controller.control(&playback);
    EXPECT_EQ(control->position(), 2000);

    const struct {
        long long marker;
        long long control;
    } seeks[] = {{5000, 0}, {25000, 10000}, {13000, 3000}};
    for (const auto& seek : seeks) {
        timeline.moveMarker(seek.marker);
        EXPECT_EQ(control->position(), seek.control) << seek.marker;
    }

    {
        auto chain = widget.edit(&playback);
        chain->boundRange = nullptr;
    }
    EXPECT_EQ(videos.owned()[0]->from, 0);
    EXPECT_EQ(videos.owned()[0]->to, 0);
    EXPECT_EQ(control->position(), timeline.marker.position);
    widget.remove(&playback);
}

// A range or a marker that goes while a playback holds it (a preview's
// bounds, a composition's playhead) is let go of while it is still there,
// so that nothing reads it afterwards.
TEST_F(PlaybackControllerTest, ABoundRangeThatGoesIsLetGoOf) {
    auto bounds = std::make_unique<Timeline>();
    bounds->setRange(10000, 20000);
    Playback::Object playback = playbackOf(true, false);
    playback.boundRange = &bounds->range;
    timeline.moveMarker(12000);
    widget.add(&playback);
    ASSERT_EQ(videos.owned().size(), 1u);
    ASSERT_EQ(videos.owned()[0]->from, 10000);

    bounds.reset();
    EXPECT_EQ(playback.boundRange, nullptr);
    EXPECT_EQ(videos.owned()[0]->from, 0);
    EXPECT_EQ(videos.owned()[0]->to, 0);
    timeline.moveMarker(15000);
    EXPECT_EQ(controller.control(&playback)->position(), 15000);
    widget.remove(&playback);
}

TEST_F(PlaybackControllerTest, APlayheadThatGoesIsLetGoOf) {
    auto other = std::make_unique<Timeline>();
    other->moveMarker(3000);
    Playback::Object playback = playbackOf(true, false);
    playback.position = &other->marker;
    widget.add(&playback);
    Control* control = controller.control(&playback);
    ASSERT_EQ(control->position(), 3000);

    other.reset();
    EXPECT_EQ(playback.position, nullptr);
    // The player moving on has no playhead to move.
    const long long before = control->position();
    widget.frameSeek(&playback, 2);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return control->position() != before; }));
    EXPECT_EQ(playback.position, nullptr);
    widget.remove(&playback);
}

TEST_F(PlaybackControllerTest, StartingASecondPlaybackStopsTheFirst) {
    Playback::Object first = playbackOf(true, false);
    Playback::Object second = playbackOf(true, false);
    widget.add(&first);
    widget.add(&second);
    Control* firstControl = controller.control(&first);
    Control* secondControl = controller.control(&second);
    setState(&first, Playback::Object::Playing);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return firstControl->playbackState() == Control::Playing; }));

    setState(&second, Playback::Object::Playing);
    EXPECT_EQ(first.state, Playback::Object::Paused);
    EXPECT_EQ(second.state, Playback::Object::Playing);
    EXPECT_TRUE(TestSupport::pumpUntil([&] {
        return firstControl->playbackState() == Control::Paused && secondControl->playbackState() == Control::Playing;
    }));
    widget.remove(&first);
    widget.remove(&second);
}

TEST_F(PlaybackControllerTest, PlayAtTheEndOfTheMainRangeStartsFromItsBeginning) {
    setMainRange(1000, 3000);
    timeline.moveMarker(3000);
    Playback::Object playback = playbackOf(true, false);
    widget.add(&playback);
    Control* control = controller.control(&playback);
    ASSERT_EQ(control->position(), 3000);

    setState(&playback, Playback::Object::Playing);
    EXPECT_EQ(control->position(), 1000);
    widget.remove(&playback);
}

// Played to its end, the playback rests where the player stopped; play
// from there starts again from the beginning.
TEST_F(PlaybackControllerTest, PlayAfterPlayingToTheEndStartsFromTheBeginning) {
    setMainRange(0, 4000);
    Playback::Object playback = playbackOf(true, false);
    addShown(&playback);
    timeline.moveMarker(3600);
    setState(&playback, Playback::Object::Playing);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return renderer.last() == 99 && playback.state == Playback::Object::Paused; }));
    TestSupport::settle();
    EXPECT_GE(timeline.marker.position, 3900) << "rests at the end";

    setState(&playback, Playback::Object::Playing);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return renderer.last() < 10; })) << "showing " << renderer.last();
    setState(&playback, Playback::Object::Paused);
    widget.remove(&playback);
    TestSupport::pumpUntil([&] { return videos.owned().empty(); });
}

TEST_F(PlaybackControllerTest, RendererFollowsTheOutputsPlaybackAndPlaybackMovesTheMarker) {
    Playback::Object playback = playbackOf(true, false);
    addShown(&playback);
    setState(&playback, Playback::Object::Playing);

    // Frames reach the linked renderer and the playhead follows the player.
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return renderer.last() >= 5 && timeline.marker.position > 0; }));
    EXPECT_FALSE(timeline.marker.user);
    const auto videoRequest = videos.owned()[0];
    EXPECT_TRUE(videoRequest->isUsing);

    // A user's seek moves the player.
    timeline.moveMarker(3000);
    EXPECT_TRUE(timeline.marker.user);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return controller.control(&playback)->position() >= 3000; }));

    // Unlinking leaves the control without a renderer: no more frames arrive.
    devices.unlink(&renderer);
    setState(&playback, Playback::Object::Paused);
    TestSupport::settle();
    const std::size_t shown = renderer.shown().size();
    setState(&playback, Playback::Object::Playing);
    TestSupport::pumpUntil([&] { return timeline.marker.position > 3500; });
    EXPECT_EQ(renderer.shown().size(), shown);
    widget.remove(&playback);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return videos.owned().empty(); }));
}

TEST_F(PlaybackControllerTest, RemovingAPlayingPlaybackReleasesItsStreamsThenGoesIdle) {
    QSignalSpy idle(&controller, &Playback::Controller::isIdle);
    Playback::Object playback = playbackOf(true, false);
    addShown(&playback);
    setState(&playback, Playback::Object::Playing);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !videos.owned().empty() && videos.owned()[0]->isUsing; }));

    devices.show(nullptr);
    widget.remove(&playback);
    EXPECT_EQ(controller.control(&playback) != nullptr, true);  // waits for the control to let go
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return idle.count() == 1; }));
    EXPECT_TRUE(videos.owned().empty());
    EXPECT_EQ(controller.control(&playback), nullptr);
}

// The controller going before the providers returns its requests: they
// live in the controller, so a provider must not keep them.
TEST(PlaybackControllerTeardownTest, TheRequestsGoBackWithTheController) {
    Connection::Synchronizer synchronizer;
    Provider<Media::Video, IStreamVideo> videos{[] { return new NumberedFrames(std::vector<long long>(100, NumberedFrames::FRAME), {25, 1}); }};
    Provider<Media::Audio, IStreamAudio> audios{[] { return new NumberedAudio(200); }};
    Timeline timeline;
    auto controller = std::make_unique<Playback::Controller>();
    Widget widget;
    Media::Video video;
    Media::Audio audio;
    Playback::Object playback;
    playback.video = &video;
    playback.audio = &audio;
    playback.position = &timeline.marker;
    widget.add(&playback);
    ASSERT_EQ(videos.owned().size(), 1u);
    ASSERT_EQ(audios.owned().size(), 1u);

    controller.reset();
    EXPECT_TRUE(videos.owned().empty());
    EXPECT_TRUE(audios.owned().empty());
    EXPECT_EQ(videos.removals, 1);
    EXPECT_EQ(audios.removals, 1);
    widget.remove(&playback);
}

// The controller going while its playback plays takes the player's control
// with it at once, not on a later turn that may never come: no player thread
// is left to reach a renderer that goes next.
TEST(PlaybackControllerTeardownTest, ThePlayingControlGoesWithTheController) {
    Connection::Synchronizer synchronizer;
    Provider<Media::Video, IStreamVideo> videos{[] { return new NumberedFrames(std::vector<long long>(100, NumberedFrames::FRAME), {25, 1}); }};
    Timeline timeline;
    auto controller = std::make_unique<Playback::Controller>();
    Widget widget;
    Devices devices;
    Media::Video video;
    auto renderer = std::make_unique<FakeVideoRenderer>();
    Playback::Object playback;
    playback.video = &video;
    playback.position = &timeline.marker;
    widget.add(&playback);
    devices.link(renderer.get());
    devices.show(&playback);
    widget.edit(&playback)->state = Playback::Object::Playing;
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return renderer->last() >= 3; }));

    const QPointer<Control> control = controller->control(&playback);
    ASSERT_FALSE(control.isNull());
    controller.reset();
    EXPECT_TRUE(control.isNull()) << "the control outlived its controller";
    const std::size_t shown = renderer->shown().size();
    TestSupport::settle();
    EXPECT_EQ(renderer->shown().size(), shown) << "frames still arrive";
    renderer.reset();
    devices.show(nullptr);
    widget.remove(&playback);
}

TEST_F(PlaybackControllerTest, FrameSeekStepsAndPauses) {
    Playback::Object playback = playbackOf(true, false);
    widget.add(&playback);
    setState(&playback, Playback::Object::Playing);
    Control* control = controller.control(&playback);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return control->playbackState() == Control::Playing; }));
    widget.frameSeek(&playback, -1);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return control->playbackState() == Control::Paused; }));
    widget.remove(&playback);
}

// The playback's media taken away and given back: a frame step still steps.
TEST_F(PlaybackControllerTest, AFrameStepAfterTheMediaCameBackSteps) {
    Playback::Object playback = playbackOf(true, false);
    addShown(&playback);
    timeline.moveMarker(400);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return renderer.last() == 10; }));
    widget.edit(&playback)->video = nullptr;
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return videos.owned().empty(); }));
    widget.edit(&playback)->video = &video;
    TestSupport::settle();
    widget.frameSeek(&playback, 1);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return renderer.last() == 11; })) << "showing " << renderer.last();
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return timeline.marker.position == 440; }))
        << "the playhead at " << timeline.marker.position;
    widget.remove(&playback);
}

// Frame steps sent faster than the player answers each add up: none is lost.
TEST_F(PlaybackControllerTest, QuickFrameStepsAddUp) {
    Playback::Object playback = playbackOf(true, false);
    addShown(&playback);
    timeline.moveMarker(400);
    Control* control = controller.control(&playback);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return control->mediaState() != Control::NoMedia && renderer.last() == 10; }));
    for (const auto& [steps, frame] : std::vector<std::pair<std::vector<int>, long long>>{
             {{1, 1}, 12}, {{1, 1, 1}, 15}, {{-1, -1}, 13}, {{2, -1, 1}, 15}}) {
        for (int step : steps)
            widget.frameSeek(&playback, step);
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return renderer.last() == frame; }))
            << "showing " << renderer.last() << " for " << frame;
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return timeline.marker.position == frame * 40; }))
            << "the playhead at " << timeline.marker.position << " for " << frame * 40;
        EXPECT_EQ(renderer.last(), frame);
    }
    widget.remove(&playback);
}

}  // namespace
