#include "ClipChainSupport.h"

#include "../../media/tests/LogCapture.h"

#include <engine/filters/StreamEmptyVideo.h>
#include <logic/Media/SourceController/VideoSourceController.h>

#include <interface/Animation/Item.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Media/Video.h>
#include <interface/StaticPreview/ImageObject.h>
#include <interface/Transformation/Object.h>
#include <interface/Types/Image.h>

#include <engine/SettingsFilterCutController.h>
#include <engine/SettingsFilterFrameRate.h>
#include <engine/SettingsFilterReverse.h>
#include <engine/SettingsFilterSpeedUp.h>
#include <engine/effects/SettingsEffectFlip.h>
#include <engine/effects/SettingsEffectTransform.h>
#include <engine/effects/SettingsEffectTranspose.h>
#include <engine/effects/SettingsResizer.h>

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

namespace {

using ClipTest::Made;
using Korvel::Proc::SettingsResizer;
using Controller = Media::SourceController::VideoSourceController;
using Stream = boost::intrusive_ptr<Korvel::Proc::IStreamVideo>;

const std::string kResize = "filter:SettingsResizer/DEFAULT";
const std::string kHost = "filter:SettingsEffectHost/DEFAULT";

// A source stream whose reads fail.
class FailingStream : public Korvel::Proc::IStreamVideo {
public:
    explicit FailingStream(Stream like) : like_(std::move(like)) {}
    long long GetDuration() const override { return like_->GetDuration(); }
    long long GetPosition() override { return 0; }
    void RequestSeek(long long, boost::intrusive_ptr<Korvel::Proc::IStream>) override {}
    void DoSeek() override {}
    bool GetSeekResult() override { return true; }
    void ReleaseInternalData() override {}
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override { throw std::runtime_error("unreadable"); }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override {
        return like_->GetFormatCodec();
    }

private:
    Stream like_;
};

class VideoSourceControllerTest : public ::testing::Test {
protected:
    VideoSourceControllerTest() : controller(recorder.factories()) {
        output.width = 64;
        output.height = 48;
        output.frameRateN = 25;
        output.frameRateD = 1;
        resizer = SettingsResizer(Korvel::Conf::FrameInfo{64, 48, 1, 1}, 4, 3, 0);
        catalogue.statics = {"Transpose"};
        catalogue.pips = {"PictureInPicture"};
        catalogue.entries["Transpose"] = {[] { return new Korvel::Proc::SettingsEffectTranspose; }, "FFMPEG"};
        catalogue.entries["Flip"] = {[] { return new Korvel::Proc::SettingsEffectFlip(true, false); }, "DEFAULT"};
        catalogue.entries["PictureInPicture"] = {[] { return new Korvel::Proc::SettingsEffectFlip(false, true); },
                                                 "DEFAULT"};
    }

    // A black moving-picture stream of `length` µs at `rate` frames per second.
    static Stream blackStream(long long length, int rate = 25) {
        return Korvel::Proc::StreamEmptyVideo::Create(Korvel::Conf::FrameInfo{32, 24, 1, 1},
                                                      boost::rational<long long>(rate, 1), length);
    }
    Stream build(const Stream& input, long long length) {
        recorder.clear();
        return controller.buildStream(&source, resizer, input, &output, length);
    }
    static Envelope::Transformation halfOpaque() {
        Envelope::Transformation envelope;
        Envelope::Transformation::Key key;
        key.value.opacity = 50;
        envelope.addKeyValue(key);
        return envelope;
    }

    ClipTest::Recorder recorder;
    ClipTest::Catalogue catalogue;
    Controller controller;
    Media::Source<Media::Video> source;
    Media::Video output;
    SettingsResizer resizer;
};

TEST_F(VideoSourceControllerTest, PlainClipIsPreparedAndFitted) {
    source.to = 2000;
    build(blackStream(2000000), 2000000);
    EXPECT_EQ(ClipTest::shape(recorder.made()),
              (std::vector<std::string>{kResize, kHost, "effect:SettingsResizer/FFMPEG"}));
    const auto& preparation = static_cast<const SettingsResizer&>(*recorder.made()[0].settings);
    EXPECT_EQ(preparation.implName, "FFMPEG");
    EXPECT_EQ(preparation.resizeKind, 4);
    EXPECT_EQ(preparation.fitMode, 3);
    EXPECT_EQ(preparation.scalingMethod, 0);
    const auto& fit = static_cast<const SettingsResizer&>(*recorder.made()[2].settings);
    EXPECT_EQ(fit.implName, resizer.implName) << "the fit takes the request's own settings";
    EXPECT_EQ(recorder.made()[2].progress->GetEnd(), 2000000);
}

TEST_F(VideoSourceControllerTest, MoveEnvelopeMovesTheChainToOpenGl) {
    const Envelope::Transformation move = halfOpaque();
    source.to = 2000;
    source.sourceDuration = 2000;
    source.moveEnvelope = &move;
    build(blackStream(2000000), 2000000);
    EXPECT_EQ(ClipTest::shape(recorder.made()),
              (std::vector<std::string>{kResize, kHost, "effect:SettingsFrameUploader/OGL", kHost,
                                        "effect:SettingsResizer/OGL", kHost, "effect:SettingsEffectTransform/DEFAULT"}));
    const auto& preparation = static_cast<const SettingsResizer&>(*recorder.made()[0].settings);
    EXPECT_EQ(preparation.resizeKind, 4);
    EXPECT_EQ(preparation.fitMode, 2);
    const auto& transform = static_cast<const Korvel::Proc::SettingsEffectTransform&>(*recorder.made()[6].settings);
    EXPECT_EQ(transform.mode, 1);
    EXPECT_FALSE(transform.beforeFit);
    Korvel::Proc::Matrix3x3 matrix;
    double opacity = 0;
    transform.function(0.5, matrix, opacity);
    EXPECT_DOUBLE_EQ(opacity, 0.5);
}

TEST_F(VideoSourceControllerTest, FrameRateFilterOnlyForSlowerSources) {
    struct Case {
        int sourceRate;
        int outputRate;
        bool filtered;
    };
    for (const Case& c : {Case{25, 30, true}, Case{60, 30, false}, Case{30, 30, false}, Case{24, 25, true}}) {
        output.frameRateN = c.outputRate;
        source.to = 2000;
        const Stream built = build(blackStream(2000000, c.sourceRate), 2000000);
        const Made* rate = ClipTest::find(recorder.made(), "SettingsFilterFrameRate");
        ASSERT_EQ(rate != nullptr, c.filtered) << c.sourceRate << " in " << c.outputRate;
        if (rate) {
            EXPECT_EQ(static_cast<const Korvel::Proc::SettingsFilterFrameRate&>(*rate->settings).frameRate,
                      boost::rational<long long>(c.outputRate, 1));
        }
    }
}

TEST_F(VideoSourceControllerTest, TimingsOfMovingPictures) {
    struct Case {
        const char* what;
        long long sourceLength;
        long long from, to;
        bool reversed, hold;
        long long length;
        std::vector<std::string> steps;
        long long cutStart, cutEnd;
        double speed;
    };
    const std::string cut = "cut:SettingsFilterCutController/DEFAULT";
    const std::string speed = "filter:SettingsFilterSpeedUp/DEFAULT";
    const std::string reverse = "filter:SettingsFilterReverse/DEFAULT";
    const Case cases[] = {
        {"reversed part", 10000000, 1000, 3000, true, false, 2000000, {cut, reverse}, 7000000, 9000000, 0},
        {"forward part", 10000000, 1000, 3000, false, false, 2000000, {cut}, 1000000, 3000000, 0},
        {"slowed to twice", 2000000, 0, 2000, false, false, 4000000, {speed}, 0, 0, 0.5},
        {"cut and sped up", 10000000, 0, 4000, false, false, 2000000, {cut, speed}, 0, 4000000, 2.0},
        {"held ranges keep their speed", 2000000, 0, 2000, false, true, 4000000, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        source = Media::Source<Media::Video>();
        source.from = c.from;
        source.to = c.to;
        source.reversed = c.reversed;
        source.repeatFirstFrame = c.hold;
        build(blackStream(c.sourceLength), c.length);
        std::vector<std::string> timing;
        for (const std::string& step : ClipTest::shape(recorder.made())) {
            if (step == cut || step == speed || step == reverse)
                timing.push_back(step);
        }
        EXPECT_EQ(timing, c.steps) << c.what;
        if (const Made* made = ClipTest::find(recorder.made(), "SettingsFilterCutController")) {
            const auto& settings = static_cast<const Korvel::Proc::SettingsFilterCutController&>(*made->settings);
            const auto& intervals = settings.GetIntervals();
            ASSERT_EQ(intervals.size(), 2u) << c.what;
            EXPECT_EQ(intervals[1].start, c.cutStart) << c.what;
            EXPECT_EQ(intervals[1].end, c.cutEnd) << c.what;
            EXPECT_EQ(intervals[1].value, LLONG_MIN) << c.what;
            EXPECT_FALSE(intervals[1].flag) << c.what;
        }
        if (const Made* made = ClipTest::find(recorder.made(), "SettingsFilterSpeedUp")) {
            EXPECT_DOUBLE_EQ(static_cast<const Korvel::Proc::SettingsFilterSpeedUp&>(*made->settings).GetSpeedUp(),
                             c.speed)
                << c.what;
        }
        if (const Made* made = ClipTest::find(recorder.made(), "SettingsFilterReverse")) {
            const auto& settings = static_cast<const Korvel::Proc::SettingsFilterReverse&>(*made->settings);
            EXPECT_TRUE(settings.reverse);
            EXPECT_EQ(settings.cacheSize, INT_MIN);
        }
    }
}

TEST_F(VideoSourceControllerTest, StillPictureIsStretchedToTheRange) {
    source.from = 500;
    source.to = 700;
    source.reversed = true;
    const Stream built = build(ClipTest::videoOf(ClipTest::grayStill()), 3000000);
    for (const char* timing : {"SettingsFilterCutController", "SettingsFilterSpeedUp", "SettingsFilterReverse"})
        EXPECT_EQ(ClipTest::find(recorder.made(), timing), nullptr) << timing;
    ASSERT_NE(ClipTest::find(recorder.made(), "SettingsFilterFrameRate"), nullptr);
    EXPECT_EQ(static_cast<const SettingsResizer&>(*recorder.made()[0].settings).scalingMethod, 9);
    EXPECT_EQ(built->GetDuration(), 3000000);
    int frames = 0;
    while (const auto frame = built->Read()) {
        EXPECT_EQ(frame->GetTime(), frames * 40000LL);
        EXPECT_NEAR(ClipTest::middleOf(frame).gray, 200, 2);
        ++frames;
    }
    EXPECT_EQ(frames, 75);

    EXPECT_ANY_THROW(build(ClipTest::videoOf(ClipTest::grayStill()), 0)) << "a still needs a range length";
}

TEST_F(VideoSourceControllerTest, EffectsRunInTheirGroupsWithTheChainImplementation) {
    ClipTest::TestEffect flipA("Flip", 0), transpose1("Transpose", 0), flipB("Flip", 0), pip("PictureInPicture", 0),
        transpose2("Transpose", 0);
    source.effects = {&flipA, &transpose1, &flipB, &pip, &transpose2};
    source.to = 2000;
    build(blackStream(2000000), 2000000);
    EXPECT_EQ(ClipTest::shape(recorder.made()),
              (std::vector<std::string>{kResize,
                                        kHost, "effect:SettingsEffectTranspose/FFMPEG", "effect:SettingsEffectTranspose/FFMPEG",
                                        kHost, "effect:SettingsFrameUploader/OGL",
                                        kHost, "effect:SettingsEffectFlip/OGL", "effect:SettingsEffectFlip/OGL",
                                        kHost, "effect:SettingsResizer/OGL",
                                        kHost, "effect:SettingsEffectFlip/OGL"}));
    const auto& preparation = static_cast<const SettingsResizer&>(*recorder.made()[0].settings);
    EXPECT_EQ(preparation.fitMode, 2) << "effects need the prepared picture";
    ASSERT_EQ(catalogue.frames.size(), 5u);
    for (const auto& frame : catalogue.frames) {
        EXPECT_EQ(frame.width, 64u);
        EXPECT_EQ(frame.height, 48u);
    }
    EXPECT_EQ(recorder.made()[2].progress->GetEnd(), 2000000);
    EXPECT_EQ(source.effects.size(), 5u) << "the clip's own list is left alone";
}

TEST_F(VideoSourceControllerTest, EffectsWithoutAnswerAreLeftOut) {
    ClipTest::TestEffect unknown("Unknown", 0);
    ClipTest::TestEffect flip("Flip", 0);
    source.effects = {&unknown, &flip};
    source.to = 2000;
    EXPECT_ANY_THROW(build(blackStream(2000000), 2000000)) << "the catalogue throws for an unknown effect";
    catalogue.entries["Unknown"] = {[] { return nullptr; }, "OGL"};
    EXPECT_NO_THROW(build(blackStream(2000000), 2000000));
    std::vector<std::string> effects;
    for (const std::string& made : ClipTest::shape(recorder.made()))
        if (made.rfind("effect:SettingsEffect", 0) == 0)
            effects.push_back(made);
    EXPECT_EQ(effects, std::vector<std::string>{"effect:SettingsEffectFlip/OGL"})
        << "the effect without settings is left out, the others stay";
}

TEST_F(VideoSourceControllerTest, FadeInOnly) {
    source.to = 2000;
    source.fadeIn = 500;
    build(blackStream(2000000), 2000000);
    const Made* fade = ClipTest::find(recorder.made(), "SettingsEffectVideoAlphaEnvelope");
    ASSERT_NE(fade, nullptr);
    ASSERT_TRUE(fade->progress);
    EXPECT_DOUBLE_EQ(fade->progress->Progress(0), 0.0);
    EXPECT_DOUBLE_EQ(fade->progress->Progress(250000), 0.5);
    EXPECT_DOUBLE_EQ(fade->progress->Progress(1000000), 1.0);
    EXPECT_DOUBLE_EQ(fade->progress->Progress(1999999), 1.0);
}

TEST_F(VideoSourceControllerTest, HoldShowsTheFirstProcessedFrame) {
    source.from = 400;
    source.to = 1200;
    source.repeatFirstFrame = true;
    const Stream built = build(ClipTest::videoOf(ClipTest::grayRamp()), 3000000);
    EXPECT_EQ(built->GetDuration(), 3000000);
    int frames = 0;
    while (const auto frame = built->Read()) {
        EXPECT_NEAR(ClipTest::middleOf(frame).gray, 50, 2) << "frame " << frames;
        ++frames;
    }
    EXPECT_EQ(frames, 75);
}

TEST_F(VideoSourceControllerTest, HoldWithoutFirstFrameIsBlack) {
    source.to = 1000;
    source.repeatFirstFrame = true;
    LogCapture log(google::GLOG_ERROR);
    const Stream built = build(new FailingStream(blackStream(1000000)), 2000000);
    EXPECT_EQ(built->GetDuration(), 2000000);
    const auto frame = built->Read();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetFrameInfo().width, 64u);
    EXPECT_EQ(frame->GetFrameInfo().height, 48u);
    const ClipTest::Pixel pixel = ClipTest::middleOf(frame);
    EXPECT_EQ(pixel.alpha, 255);
    EXPECT_EQ(pixel.gray, 0);
    ASSERT_FALSE(log.messages().empty());
    EXPECT_EQ(log.messages()[0].rfind("Exception has been caught while gathering first frame. Details: ", 0), 0u);

    EXPECT_ANY_THROW(build(blackStream(1000000), 0)) << "a hold needs a range length";
}

TEST_F(VideoSourceControllerTest, SpedUpReversedFadedAndMovedClip) {
    const Envelope::Transformation move = halfOpaque();
    source.to = 2000;
    source.sourceDuration = 2000;
    source.reversed = true;
    source.fadeIn = 200;
    source.fadeOut = 200;
    source.moveEnvelope = &move;
    const Stream built = build(ClipTest::videoOf(ClipTest::grayRamp()), 1000000);

    long long expectedTime = 0;
    int lastGray = 256;
    int frames = 0;
    while (const auto frame = built->Read()) {
        const long long time = frame->GetTime();
        EXPECT_EQ(time, expectedTime) << "frames follow each other";
        expectedTime = time + frame->GetDuration();
        const ClipTest::Pixel pixel = ClipTest::middleOf(frame);
        // Opacity 0.5 of the move envelope times the fade.
        const long long middle = time + frame->GetDuration() / 2;
        double fade = std::min({1.0, middle / 200000.0, (1000000 - middle) / 200000.0});
        EXPECT_NEAR(pixel.alpha, 255 * 0.5 * fade, 20) << "at " << time;
        if (pixel.alpha >= 64) {
            // The source played backwards at twice its speed: gray 5 per
            // source frame of 40 ms.
            const double sourceTime = 2000000 - 2.0 * middle;
            EXPECT_NEAR(pixel.gray, 5 * (sourceTime / 40000), 12) << "at " << time;
            EXPECT_LE(pixel.gray, lastGray + 1) << "at " << time;
            lastGray = pixel.gray;
        }
        ++frames;
    }
    EXPECT_GT(frames, 20);
    EXPECT_NEAR(expectedTime, 1000000, 40000);
}

TEST_F(VideoSourceControllerTest, PreviewIsTheProcessedPictureAtTheStreamPosition) {
    const Envelope::Transformation move = halfOpaque();
    source.moveEnvelope = &move;
    source.fadeIn = 1000;
    const Stream input = ClipTest::videoOf(ClipTest::grayRamp());
    input->RequestSeek(400000, nullptr);
    input->DoSeek();
    std::unique_ptr<StaticPreview::Object> preview(controller.generatePreview(&source, resizer, input));
    auto* image = dynamic_cast<StaticPreview::ImageObject*>(preview.get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type, 1);
    ASSERT_NE(image->image, nullptr);
    EXPECT_EQ(image->image->size(), QSize(64, 48));
    const QRgb pixel = image->image->pixel(32, 24);
    // Half opaque gray 50 over black; no fade in a preview.
    EXPECT_NEAR(qRed(pixel), 25, 3);
    EXPECT_EQ(ClipTest::find(recorder.made(), "SettingsEffectVideoAlphaEnvelope"), nullptr);
}

TEST_F(VideoSourceControllerTest, AStreamThatGivesNoFrameGivesNoPreview) {
    const Stream input = ClipTest::videoOf(ClipTest::grayRamp());
    // Read to its end, as a shared preview stream is once a clip took it.
    while (input->Read()) {
    }
    EXPECT_EQ(std::unique_ptr<StaticPreview::Object>(controller.generatePreview(&source, resizer, input)), nullptr);
}

}  // namespace
