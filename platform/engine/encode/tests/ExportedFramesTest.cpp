// A composition exported with a lossless codec: the file holds exactly the
// composition's frames as the plain one-pixel-at-a-time conversion makes
// them into the codec's format, every frame, in order.
#include "../../compose/tests/PatternStreams.h"
#include "EncodeChecks.h"

#include <engine/DataOutputFF.h>
#include <engine/ICodecFactory.h>
#include <engine/IMediaSource.h>
#include <engine/IMuxer.h>
#include <engine/IMuxerFactory.h>
#include <engine/OpenSource.h>
#include <engine/StreamProcessor.h>
#include <engine/compose/ISmartMapVideo.h>
#include <engine/compose/SettingsTransitionCrossfade.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/VideoFrames.h>
#include <engine/formats/FormatDescription.h>
#include <engine/frames/AlphaBlend.h>
#include <engine/frames/RgbToYuv.h>

#include <basekit/ioPath.h>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/imgutils.h>
}

#include <cstring>
#include <string>

namespace {

using namespace Korvel;
using ComposeTest::PatternVideo;
using ComposeTest::Pixel;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr long long kFrame = 40000;

// Two noisy layers, the second from frame 6 on, crossfading over frames 6
// to 10; the map keeps its layers and effects while their handles live. The
// first layer holds its picture over frames 2 to 4, and frame 5 has that
// picture but for its last pixel.
struct Composition {
    boost::intrusive_ptr<Proc::ISmartMapVideo> map = ComposeTest::NewVideoMap();
    boost::intrusive_ptr<Proc::IMappedStreamVideo> first;
    boost::intrusive_ptr<Proc::IMappedStreamVideo> second;
    boost::intrusive_ptr<Proc::IMappedEffect> crossfade;
};

Composition composition() {
    Composition made;
    auto noise = [](int salt) {
        return [salt](int frame, int x, int y) {
            const bool last = x == kWidth - 1 && y == kHeight - 1;
            const int picture = frame >= 2 && frame <= 5 && !(frame == 5 && last) ? 2 : frame;
            const unsigned v = static_cast<unsigned>(x * 7 + y * 13 + picture * 29 + salt) * 2654435761u;
            return Pixel{static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                         static_cast<std::uint8_t>(v >> 8), 255};
        };
    };
    made.first = made.map->AddStream(PatternVideo::Create(kWidth, kHeight, kFrame, 10, noise(1)));
    made.second = made.map->AddStream(PatternVideo::Create(kWidth, kHeight, kFrame, 8, noise(2)));
    made.second->SetPosition(6 * kFrame);
    auto crossfade = Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(
        Proc::SettingsTransitionCrossfade::CLASS_ID, Proc::ImplNames::DEFAULT);
    crossfade->SetTimeToProgress(Proc::TimeToProgress(0, 1000000, &Proc::TimeToProgress::Linear));
    crossfade->SetSettings(Proc::SettingsTransitionCrossfade());
    made.crossfade = made.map->AddEffect(crossfade, 6 * kFrame, 10 * kFrame);
    return made;
}

// The first plane and row where the decoded frame differs from the
// composed one converted to its format by the plain conversion.
std::string differenceFromPlain(const AVFrame& composed, const AVFrame& decoded) {
    const auto format = static_cast<AVPixelFormat>(decoded.format);
    FF::FramePtr plain(av_frame_alloc());
    plain->format = format;
    plain->width = decoded.width;
    plain->height = decoded.height;
    if (av_frame_get_buffer(plain.get(), 0) < 0)
        return "no memory for the plain conversion";
    FF::RgbToYuv420Plain(composed, *plain);
    const std::uint8_t* const* planes = plain->data;
    const int* strides = plain->linesize;
    std::string difference;
    for (int plane = 0; plane < 3 && difference.empty(); ++plane) {
        const int rows = plane == 0 ? decoded.height : decoded.height / 2;
        const int bytes = av_image_get_linesize(format, decoded.width, plane);
        for (int y = 0; y < rows && difference.empty(); ++y)
            if (std::memcmp(planes[plane] + y * strides[plane], decoded.data[plane] + y * decoded.linesize[plane],
                            bytes) != 0)
                difference = "plane " + std::to_string(plane) + " row " + std::to_string(y);
    }
    return difference;
}

// Writes the stream losslessly at kWidth x kHeight and 25 fps to `target`.
void exportLossless(const boost::intrusive_ptr<Proc::IStreamVideo>& stream, const std::string& target) {
    Core::Property file(Conf::IFormatFile::TAG_FORMAT_FILE);
    file[Conf::IFormatFile::TAG_CONTAINER].SetString(Conf::IFormatFile::FORMAT_MKV);
    auto muxer = Core::CoreManager::Instance().GetMuxerFactory()->CreateMuxer(
        Conf::FormatFileDescription::Create(file, {}), Core::DataOutputFF::Create(ioPath(target)));
    auto format = EncodeTest::VideoFormat("ffv1");
    format = EncodeTest::With(format, Conf::IFormatCodecVideo::TAG_WIDTH, std::to_string(kWidth));
    format = EncodeTest::With(format, Conf::IFormatCodecVideo::TAG_HEIGHT, std::to_string(kHeight));
    format = EncodeTest::With(format, Conf::IFormatCodecVideo::TAG_FPS, "25");
    auto& codecs = *Core::CoreManager::Instance().GetCodecFactory();
    auto processor = Proc::CreateStreamProcessor({codecs.CreateVideoEncoder(stream, format)}, muxer);
    EncodeTest::Events events;
    events.Run(*processor);
    ASSERT_FALSE(events.Failed()) << events.Error().GetErrorDescription();
}

TEST(ExportedFrames, TranslucentPicturesAreWrittenOverBlack) {
    // Frame i has alpha 51·i over a noisy colour, from clear to opaque, as a
    // clip fading in is composed; the player shows it over black.
    constexpr int frames = 6;
    auto paint = [](int frame, int x, int y) {
        const unsigned v = static_cast<unsigned>(x * 7 + y * 13 + frame * 29) * 2654435761u;
        return Pixel{static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                     static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(51 * frame)};
    };
    EncodeTest::Scratch scratch;
    const std::string target = scratch.Path("fade.mkv");
    ASSERT_NO_FATAL_FAILURE(exportLossless(PatternVideo::Create(kWidth, kHeight, kFrame, frames, paint), target));

    auto written = Core::CoreManager::Instance().GetCodecFactory()->CreateVideoDecoder(
        ClientAPI::OpenSource(ioPath(target))->GetStream(0));
    const auto again = PatternVideo::Create(kWidth, kHeight, kFrame, frames, paint);
    for (int i = 0; i < frames; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const auto composed = again->Read();
        const auto decoded = written->Read();
        ASSERT_TRUE(composed && decoded);
        const AVFrame& picture = FF::FrameOf(*decoded);
        if (i == 0) {
            // Clear: black, 16 in limited range.
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    ASSERT_EQ(picture.data[0][y * picture.linesize[0] + x], 16) << x << ", " << y;
        }
        const AVFrame& source = FF::FrameOf(*composed);
        FF::FramePtr flat(av_frame_alloc());
        flat->format = AV_PIX_FMT_BGRA;
        flat->width = kWidth;
        flat->height = kHeight;
        ASSERT_GE(av_frame_get_buffer(flat.get(), 0), 0);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::uint8_t* from = source.data[0] + y * source.linesize[0] + x * 4;
                std::uint8_t* to = flat->data[0] + y * flat->linesize[0] + x * 4;
                for (int c = 0; c < 3; ++c)
                    to[c] = static_cast<std::uint8_t>((from[c] * from[3] + 127) / 255);
                to[3] = 255;
            }
        EXPECT_EQ(differenceFromPlain(*flat, picture), "");
    }
}

TEST(ExportedFrames, AreTheCompositionsFramesExactly) {
    EncodeTest::Scratch scratch;
    const std::string target = scratch.Path("exact.mkv");
    const Composition exported = composition();
    ASSERT_NO_FATAL_FAILURE(exportLossless(exported.map, target));

    auto& codecs = *Core::CoreManager::Instance().GetCodecFactory();
    auto written = codecs.CreateVideoDecoder(ClientAPI::OpenSource(ioPath(target))->GetStream(0));
    const Composition again = composition();
    int frames = 0;
    while (auto composed = again.map->Read()) {
        auto decoded = written->Read();
        ASSERT_TRUE(decoded) << "frame " << frames << " is missing";
        EXPECT_EQ(decoded->GetTime(), composed->GetTime()) << "frame " << frames;
        EXPECT_EQ(FF::FrameOf(*decoded).format, AV_PIX_FMT_YUV420P);
        EXPECT_EQ(differenceFromPlain(FF::FrameOf(*composed), FF::FrameOf(*decoded)), "") << "frame " << frames;
        ++frames;
    }
    EXPECT_EQ(frames, 14);
    EXPECT_FALSE(written->Read()) << "a frame more than the composition has";
}

}  // namespace
