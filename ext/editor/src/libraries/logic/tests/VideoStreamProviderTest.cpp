#include "CompositionChainSupport.h"

#include "../../media/tests/LogCapture.h"

#include <logic/Composition/VideoStreamProvider.h>

#include <interface/StaticPreview/ImageObject.h>
#include <interface/Types/Image.h>

#include <engine/compose/IMappedStream.h>
#include <engine/effects/SettingsResizer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using CompositionTest::Placement;
using Korvel::Proc::IStreamVideo;
using Korvel::Proc::SettingsResizer;
using Provider = Composition::Controller::VideoStreamProvider;
using VideoObject = Stream::Object<Media::Video, IStreamVideo>;
using VideoRequests = CompositionTest::BuildRequests<Media::Video, IStreamVideo, SettingsResizer>;

// The provider with its engines in sight.
class VisibleProvider : public Provider {
public:
    using Provider::Provider;
    Composition::EngineVideo* engine(const VideoObject* stream) const { return engines.value(stream); }
};

// The gray of frame n of ClipTest::grayRamp (25 fps) at media time `ms`.
int rampGray(double ms) {
    return 5 * static_cast<int>(std::floor(ms * 25 / 1000));
}

// Composition time of the start of the 30 fps output frame that shows `ms`.
double frameStart(long long ms) {
    return std::floor(ms * 30 / 1000.0) * 1000 / 30;
}

bool isBlack(const QColor& colour) {
    return colour.alpha() == 255 && colour.red() < 8 && colour.green() < 8 && colour.blue() < 8;
}

class VideoStreamProviderTest : public ::testing::Test {
protected:
    VideoStreamProviderTest() {
        ramp = chain.video(ClipTest::grayRamp());
        red = chain.video(CompositionTest::redRamp());
    }

    // A composition of `length` ms whose main output is 64x48 at 30 fps.
    Composition::Object* compose(long long length,
                                 Media::Video::ResizeMode resizeMode = Media::Video::Letterbox) {
        Composition::Object* composition = composer.compose(length);
        composer.format(composition, 64, 48, 30, 1, resizeMode);
        return composition;
    }
    const VideoObject* play(const Composition::Object* composition) {
        const VideoObject* stream = CompositionTest::availableStream(consumer, composition->video);
        EXPECT_NE(stream, nullptr);
        return stream;
    }
    QColor at(const VideoObject* stream, long long ms) {
        return CompositionTest::colourAt(CompositionTest::frameAt(stream->impl, ms));
    }

    CompositionTest::Chain chain;
    VisibleProvider video{chain.controller};
    CompositionTest::Composer composer;
    ProviderTests::Consumer<Media::Video, IStreamVideo> consumer;
    const Media::Video* ramp = nullptr;
    const Media::Video* red = nullptr;
};

TEST_F(VideoStreamProviderTest, TwoClipsWithAGapPlayAtTheProjectRate) {
    ASSERT_NE(ramp, nullptr);
    ASSERT_NE(red, nullptr);
    Composition::Object* composition = compose(5000);
    composer.clip(composition, ramp, {16, 0, 1500, 200});
    composer.clip(composition, red, {16, 2500, 4000, 0});
    const VideoObject* stream = play(composition);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->impl->GetDuration(), 5000000);

    struct Probe {
        long long time;
        const char* what;
    };
    for (const Probe& probe : {Probe{0, "first frame of the gray clip"}, Probe{430, "inside the gray clip"},
                               Probe{1010, "inside the gray clip"}, Probe{1499, "last frame before the cut"}}) {
        const QColor colour = at(stream, probe.time);
        const int expected = rampGray(200 + frameStart(probe.time));
        EXPECT_NEAR(colour.red(), expected, 2) << probe.what << " at " << probe.time;
        EXPECT_NEAR(colour.green(), expected, 2) << probe.what << " at " << probe.time;
        EXPECT_EQ(colour.alpha(), 255) << probe.what;
    }
    for (const long long time : {1500LL, 2000LL, 2499LL, 4000LL, 4900LL})
        EXPECT_TRUE(isBlack(at(stream, time))) << "a gap at " << time << ": " << at(stream, time).name().toStdString();
    for (const long long time : {2500LL, 3000LL, 3990LL}) {
        const QColor colour = at(stream, time);
        EXPECT_NEAR(colour.red(), 250, 2) << time;
        EXPECT_NEAR(colour.green(), rampGray(frameStart(time) - 2500), 2) << time;
    }
}

}  // namespace
