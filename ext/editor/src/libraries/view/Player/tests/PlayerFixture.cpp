#include "PlayerFixture.h"

#include "../PlayerControlPanel.h"
#include "../PlayerView.h"

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Device/Output.h>
#include <interface/Timeline/Messages.h>

#include <glvideoview/VideoPlaybackOpenglWindow.h>

#include <CounterClip.h>
#include <VideoWindowCounter.h>
#include <EventLoop.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QOpenGLContext>
#include <QtWidgets/QVBoxLayout>

namespace PlayerTest {

void Formats::set(const Media::Video* video, int width, int height) {
    observe(video);
    auto chain = change(video);
    chain->width = width;
    chain->height = height;
    chain->frameRateN = FPS;
    chain->frameRateD = 1;
}

void PlayerFixture::SetUp() {
    QOpenGLContext context;
    if (QGuiApplication::platformName() == QLatin1String("offscreen") || !context.create())
        GTEST_SKIP() << "no display with OpenGL (run under xvfb-run)";
    host = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(host.get());
    view = new PlayerView(host.get());
    view->setObjectName(QStringLiteral("playerView"));
    panel = new PlayerControlPanel(host.get());
    panel->setObjectName(QStringLiteral("playerControlPanel"));
    layout->addWidget(view, 1);
    layout->addWidget(panel);
    panel->setVideoDevice(view->videoDevice());
    ASSERT_NE(panel->playback(), nullptr);
    view->setPlayback(panel->playback());
    host->resize(640, 480);
    host->show();
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return view->videoDevice()->initialized; }));
}

void PlayerFixture::TearDown() {
    if (!host)
        return;
    panel->setComposition(nullptr);
    TestSupport::settle();
    host.reset();
    TestSupport::settle();
}

void PlayerFixture::showClip() {
    auto* timeline = new Timeline::Object;
    requester.add(timeline);
    paths.emplace_back(QString::fromStdString(Korvel::Test::CounterClip(256, 144, FPS, CLIP_SECONDS)));
    Timeline::FileAddRequest request(timeline);
    request.path = &paths.back();
    request.position = -1;
    PubSub::publish(request);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline->composition && timeline->composition->range &&
                                                    timeline->composition->range->to > 0; }));
    composition = timeline->composition;
    formats.set(composition->video, 256, 144);
    panel->setComposition(composition);
    ASSERT_NE(panel->playback(), nullptr);
    ASSERT_TRUE(showsFrame(0)) << "the paused player shows the first frame";
}

long long PlayerFixture::playhead() const { return composition->marker->position; }

Korvel::Player::VideoPlaybackOpenglWindow* PlayerFixture::window() { return Korvel::Test::FindVideoWindow(); }

int PlayerFixture::shown() { return Korvel::Test::CounterDrawn(window()); }

bool PlayerFixture::showsFrame(int frame) {
    return TestSupport::waitUntil([&] { return shown() == frame; }, std::chrono::seconds(20));
}

}  // namespace PlayerTest
