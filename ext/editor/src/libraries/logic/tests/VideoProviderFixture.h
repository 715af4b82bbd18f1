#pragma once

// The video stream provider over the real media chain, with the generated
// clips its tests compose and helpers to read the frames of its outputs.

#include "CompositionChainSupport.h"

#include <logic/Composition/VideoStreamProvider.h>

#include <engine/IStreamVideo.h>
#include <engine/effects/SettingsResizer.h>

#include <gtest/gtest.h>

#include <cmath>

namespace VideoProviderTest {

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

// The gray of ClipTest::grayRamp (25 fps) at media time `ms`.
inline int rampGray(double ms) {
    return 5 * static_cast<int>(std::floor(ms * 25 / 1000));
}

// Composition time of the start of the 30 fps output frame that shows `ms`.
inline double frameStart(long long ms) {
    return std::floor(ms * 30 / 1000.0) * 1000 / 30;
}

inline bool isBlack(const QColor& colour) {
    return colour.alpha() == 255 && colour.red() < 8 && colour.green() < 8 && colour.blue() < 8;
}

// The red of CompositionTest::redRamp.
inline bool isRed(const QColor& colour) {
    return colour.alpha() == 255 && colour.red() > 240;
}

class Fixture : public ::testing::Test {
protected:
    Fixture() {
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
    // The output's stream, available and in use.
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

}  // namespace VideoProviderTest
