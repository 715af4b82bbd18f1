#pragma once

// The player as the main window puts it together, the control panel over
// the view, over the real timeline, composition, device and playback
// controllers, playing a timeline of one generated clip whose frames show
// their numbers (under Xvfb, with the dummy audio driver).
#include "CompositionChainSupport.h"
#include "TimelineTestSupport.h"

#include <logic/Device/Controller.h>
#include <logic/Playback/Controller.h>

#include <interface/Media/View.h>
#include <interface/Types/String.h>

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

class PlayerControlPanel;
class PlayerView;

namespace Composition {
class Object;
}

namespace Korvel::Player {
class VideoPlaybackOpenglWindow;
}

namespace PlayerTest {

constexpr int FPS = 30;
constexpr int CLIP_SECONDS = 3;
constexpr int LAST_FRAME = FPS * CLIP_SECONDS - 1;

// Sets the composition's output format, as the project settings do.
class Formats : public Media::View<Media::Video> {
public:
    Formats() : PubSub::Agent("Formats") {}
    void set(const Media::Video* video, int width, int height);
};

class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A timeline of the numbered clip, its composition shown by the panel.
    void showClip();
    // The frame due at a playhead position.
    static int frameAt(long long ms) { return static_cast<int>(ms * FPS / 1000); }
    long long playhead() const;
    // The number the picture shows now; -1 while it shows none or a mix.
    int shown();
    // Pumps events until the picture shows `frame`.
    bool showsFrame(int frame);
    static Korvel::Player::VideoPlaybackOpenglWindow* window();

    CompositionTest::Chain chain{Composition::Controller::Providers::Own};
    Timeline::Controller timelines;
    TimelineTests::Requester requester;
    TimelineTests::PipCatalogue catalogue;
    Formats formats;
    Device::Controller devices;
    Playback::Controller playbacks;
    std::deque<Types::String> paths;
    const Composition::Object* composition = nullptr;

    std::unique_ptr<QWidget> host;
    PlayerView* view = nullptr;
    PlayerControlPanel* panel = nullptr;
};

}  // namespace PlayerTest
