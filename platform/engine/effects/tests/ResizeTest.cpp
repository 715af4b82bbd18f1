#include "EffectFrames.h"

#include "../../tests/Streams.h"

#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IResize.h>
#include <engine/effects/SettingsResizer.h>
#include <engine/ff/FFPtr.h>
#include <engine/frames/DataVideoFF.h>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

#include <cstdint>
#include <cstdlib>
#include <ostream>

namespace {

using namespace EffectTest;
using Korvel::Conf::FrameInfo;
using Korvel::Proc::IDataVideo;
using Korvel::Proc::SettingsResizer;

SettingsResizer resizer(unsigned width, unsigned height, int kind, int fit) {
    return SettingsResizer(FrameInfo{width, height, 1, 1}, kind, fit, SettingsResizer::SCALE_DEFAULT);
}

struct SizeCase {
    const char* name;
    SettingsResizer settings;
    FrameInfo input;
    FrameInfo output;
};

TEST(ResizeTest, OutputFrameSizeFollowsKindAndFitMode) {
    const SizeCase cases[] = {
        {"kind 0 keeps the frame", resizer(110, 110, 0, 2), {320, 240, 1, 1}, {320, 240, 1, 1}},
        {"stretch", resizer(640, 360, 4, 1), {320, 240, 1, 1}, {640, 360, 1, 1}},
        {"inside, wide picture", resizer(110, 110, 4, 2), {200, 100, 1, 1}, {110, 55, 1, 1}},
        {"inside, tall picture", resizer(110, 110, 4, 2), {100, 200, 1, 1}, {55, 110, 1, 1}},
        {"inside enlarges", resizer(110, 110, 4, 2), {20, 10, 1, 1}, {110, 55, 1, 1}},
        {"inside reads the pixel aspect", resizer(110, 110, 4, 2), {100, 100, 2, 1}, {110, 55, 1, 1}},
        {"inside a huge picture", resizer(4096, 4096, 4, 2), {8000, 2000, 1, 1}, {4096, 1024, 1, 1}},
        {"letterbox", resizer(640, 360, 4, 3), {320, 240, 1, 1}, {640, 360, 1, 1}},
        {"crop", resizer(640, 360, 4, 4), {320, 240, 1, 1}, {640, 360, 1, 1}},
        {"shrink never enlarges", resizer(150, 150, 4, 5), {20, 10, 1, 1}, {20, 10, 1, 1}},
        {"shrink a large picture", resizer(150, 150, 4, 5), {600, 300, 1, 1}, {150, 75, 1, 1}},
        {"shrink into the media's own size", resizer(320, 240, 4, 5), {320, 240, 1, 1}, {320, 240, 1, 1}},
        {"unknown fit mode letterboxes", resizer(640, 360, 4, 7), {320, 240, 1, 1}, {640, 360, 1, 1}},
        {"no target keeps the frame", resizer(0, 0, 4, 3), {320, 240, 1, 1}, {320, 240, 1, 1}},
        {"output takes the target's pixel aspect", SettingsResizer(FrameInfo{720, 576, 16, 15}, 4, 3, 0),
         {320, 240, 1, 1}, {720, 576, 16, 15}},
    };
    for (const auto& c : cases) {
        const FrameInfo out = c.settings.GetOutputFrameSize(c.input);
        EXPECT_EQ(out.width, c.output.width) << c.name;
        EXPECT_EQ(out.height, c.output.height) << c.name;
        EXPECT_EQ(out.aspectNum, c.output.aspectNum) << c.name;
        EXPECT_EQ(out.aspectDen, c.output.aspectDen) << c.name;
    }
}

boost::intrusive_ptr<IDataVideo> resized(const SettingsResizer& settings, boost::intrusive_ptr<IDataVideo> frame) {
    auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(
        Korvel::Proc::IResize::CLASS_ID, Korvel::Proc::ImplNames::DEFAULT);
    EXPECT_TRUE(dynamic_cast<Korvel::Proc::IResize*>(effect.get()));
    effect->SetSettings(settings);
    effect->Process(frame);
    EXPECT_EQ(effect->GetOutputFrameInfo(FrameInfo{64, 48, 1, 1}).width, settings.GetOutputFrameSize({64, 48, 1, 1}).width);
    return frame;
}

TEST(ResizeTest, LetterboxCentresThePictureBetweenBarsOfTheFillColour) {
    SettingsResizer settings = resizer(8, 8, 4, SettingsResizer::FIT_LETTERBOX);
    settings.fillColor = {10, 20, 30, 255};
    const boost::intrusive_ptr<IDataVideo> frame =
        resized(settings, MakeFrame(4, 2, [](int, int) { return RED; }, 120000, 40000));
    ASSERT_EQ(frame->GetFrameInfo().width, 8u);
    ASSERT_EQ(frame->GetFrameInfo().height, 8u);
    EXPECT_EQ(frame->GetTime(), 120000);
    EXPECT_EQ(frame->GetDuration(), 40000);
    const Pixel bar{30, 20, 10, 255};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(PixelAt(*frame, x, y), y >= 2 && y < 6 ? RED : bar) << x << "," << y;
}

TEST(ResizeTest, PillarboxForATallPicture) {
    const boost::intrusive_ptr<IDataVideo> frame =
        resized(resizer(8, 4, 4, SettingsResizer::FIT_LETTERBOX), MakeFrame(2, 4, [](int, int) { return GREEN; }));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(PixelAt(*frame, x, y), x >= 3 && x < 5 ? GREEN : CLEAR) << x << "," << y;
}

TEST(ResizeTest, CropKeepsTheMiddleOfAWidePicture) {
    // Blue, green, green, red quarters: a square cut shows the two middle ones.
    auto quarters = [](int x, int) { return x < 2 ? BLUE : x < 6 ? GREEN : RED; };
    const boost::intrusive_ptr<IDataVideo> frame =
        resized(resizer(4, 4, 4, SettingsResizer::FIT_CROP), MakeFrame(8, 4, quarters));
    ASSERT_EQ(frame->GetFrameInfo().width, 4u);
    ASSERT_EQ(frame->GetFrameInfo().height, 4u);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(PixelAt(*frame, x, y), GREEN) << x << "," << y;
}

TEST(ResizeTest, StretchFillsTheTargetWithoutBars) {
    const boost::intrusive_ptr<IDataVideo> frame =
        resized(resizer(6, 6, 4, SettingsResizer::FIT_STRETCH), MakeFrame(3, 1, [](int, int) { return BLUE; }));
    ASSERT_EQ(frame->GetFrameInfo().width, 6u);
    ASSERT_EQ(frame->GetFrameInfo().height, 6u);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(PixelAt(*frame, x, y), BLUE) << x << "," << y;
}

TEST(ResizeTest, HalvingKeepsTheLeftAndRightHalves) {
    const boost::intrusive_ptr<IDataVideo> frame = resized(
        resizer(8, 8, 4, SettingsResizer::FIT_INSIDE), MakeFrame(16, 8, [](int x, int) { return x < 8 ? RED : BLUE; }));
    ASSERT_EQ(frame->GetFrameInfo().width, 8u);
    ASSERT_EQ(frame->GetFrameInfo().height, 4u);
    // Beyond the reach of the scaling filter around the border between
    // them, the colours stay pure.
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(PixelAt(*frame, 0, y), RED);
        EXPECT_EQ(PixelAt(*frame, 1, y), RED);
        EXPECT_EQ(PixelAt(*frame, 6, y), BLUE);
        EXPECT_EQ(PixelAt(*frame, 7, y), BLUE);
    }
}

TEST(ResizeTest, CropOfADecodedFrameShowsItsMiddleUnscaled) {
    const boost::intrusive_ptr<IDataVideo> decoded = EngineTest::VideoDecoder("h264_aac.mp4")->Read();
    ASSERT_TRUE(decoded);
    const std::vector<Pixel> pixels = PixelsOf(decoded);
    const boost::intrusive_ptr<IDataVideo> frame =
        resized(resizer(240, 240, 4, SettingsResizer::FIT_CROP), decoded);
    ASSERT_EQ(frame->GetFrameInfo().width, 240u);
    ASSERT_EQ(frame->GetFrameInfo().height, 240u);
    for (int y = 0; y < 240; y += 7)
        for (int x = 0; x < 240; x += 11)
            ASSERT_EQ(PixelAt(*frame, x, y), pixels[y * 320 + x + 40]) << x << "," << y;
}

TEST(ResizeTest, APictureAtItsOwnSizeKeepsEveryPixel) {
    const boost::intrusive_ptr<IDataVideo> decoded = EngineTest::VideoDecoder("h264_aac.mp4")->Read();
    ASSERT_TRUE(decoded);
    // A decoded YUV picture, and a BGRA one whose rows end between blocks.
    const boost::intrusive_ptr<IDataVideo> pictures[] = {
        decoded, MakeFrame(5, 3, [](int x, int y) { return (x + y) % 2 ? RED : BLUE; }, 120000, 40000)};
    for (const boost::intrusive_ptr<IDataVideo>& picture : pictures) {
        const FrameInfo info = picture->GetFrameInfo();
        const std::vector<Pixel> pixels = PixelsOf(picture);
        for (const int fit : {SettingsResizer::FIT_INSIDE, SettingsResizer::FIT_STRETCH}) {
            const boost::intrusive_ptr<IDataVideo> frame = resized(resizer(info.width, info.height, 4, fit), picture);
            ASSERT_EQ(frame->GetFrameInfo().width, info.width);
            ASSERT_EQ(frame->GetFrameInfo().height, info.height);
            EXPECT_EQ(frame->GetTime(), picture->GetTime());
            EXPECT_EQ(frame->GetDuration(), picture->GetDuration());
            EXPECT_EQ(PixelsOf(frame), pixels) << info.width << "x" << info.height << " fit " << fit;
        }
    }
}

// One bar of colour bars as a decoder gives it: a picture of one YUV value.
struct ResizedBarCase {
    const char* name;
    AVPixelFormat format;
    int width;
    int height;
    AVColorSpace matrix;
    AVColorRange range;
    // At the format's depth.
    int y, u, v;
    // The bar's 75 % colour.
    Pixel expected;
};

void PrintTo(const ResizedBarCase& c, std::ostream* out) { *out << c.name; }

boost::intrusive_ptr<IDataVideo> resizedBarFrame(const ResizedBarCase& c) {
    Korvel::FF::FramePtr frame(av_frame_alloc());
    frame->format = c.format;
    frame->width = c.width;
    frame->height = c.height;
    frame->colorspace = c.matrix;
    frame->color_range = c.range;
    EXPECT_GE(av_frame_get_buffer(frame.get(), 0), 0);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(c.format);
    const int values[] = {c.y, c.u, c.v};
    for (int plane = 0; plane < 3; ++plane) {
        const int rows = plane ? AV_CEIL_RSHIFT(c.height, desc->log2_chroma_h) : c.height;
        const int columns = plane ? AV_CEIL_RSHIFT(c.width, desc->log2_chroma_w) : c.width;
        for (int y = 0; y < rows; ++y) {
            std::uint8_t* row = frame->data[plane] + y * frame->linesize[plane];
            for (int x = 0; x < columns; ++x) {
                if (desc->comp[0].depth > 8)
                    reinterpret_cast<std::uint16_t*>(row)[x] = static_cast<std::uint16_t>(values[plane]);
                else
                    row[x] = static_cast<std::uint8_t>(values[plane]);
            }
        }
    }
    return Korvel::Proc::DataVideoFF::Wrap(std::move(frame), 0, 40000);
}

class ResizedBars : public testing::TestWithParam<ResizedBarCase> {};

// Each clip's picture as the composition takes it into a 1080p project,
// which the player shows: in the RGB of the bar, whatever the matrix of its
// YUV, with nothing of a saturated bar clipped; within the 3 steps that
// libswscale's 8-bit conversions are off by (a wrong matrix is off by 10
// and more).
TEST_P(ResizedBars, ShowTheBarsRgbInTheProjectsFrame) {
    const ResizedBarCase& c = GetParam();
    const boost::intrusive_ptr<IDataVideo> frame =
        resized(resizer(1920, 1080, 4, SettingsResizer::FIT_LETTERBOX), resizedBarFrame(c));
    ASSERT_TRUE(IsBgra(*frame));
    ASSERT_EQ(frame->GetFrameInfo().width, 1920u);
    const Pixel shown = PixelAt(*frame, 960, 540);
    EXPECT_LE(std::abs(shown.r - c.expected.r), 3) << shown;
    EXPECT_LE(std::abs(shown.g - c.expected.g), 3) << shown;
    EXPECT_LE(std::abs(shown.b - c.expected.b), 3) << shown;
}

constexpr Pixel yellow{0, 191, 191, 255};
constexpr Pixel cyan{191, 191, 0, 255};
constexpr Pixel magenta{191, 0, 191, 255};

INSTANTIATE_TEST_SUITE_P(
    Bars, ResizedBars,
    testing::Values(ResizedBarCase{"tagged_709_1080p_yellow", AV_PIX_FMT_YUV420P, 1920, 1080, AVCOL_SPC_BT709,
                                   AVCOL_RANGE_MPEG, 168, 44, 136, yellow},
                    ResizedBarCase{"untagged_1080p_cyan", AV_PIX_FMT_YUV420P, 1920, 1080, AVCOL_SPC_UNSPECIFIED,
                                   AVCOL_RANGE_UNSPECIFIED, 145, 147, 44, cyan},
                    ResizedBarCase{"untagged_720p_yellow", AV_PIX_FMT_YUV420P, 1280, 720, AVCOL_SPC_UNSPECIFIED,
                                   AVCOL_RANGE_UNSPECIFIED, 168, 44, 136, yellow},
                    ResizedBarCase{"untagged_sd_yellow", AV_PIX_FMT_YUV420P, 720, 480, AVCOL_SPC_UNSPECIFIED,
                                   AVCOL_RANGE_UNSPECIFIED, 162, 44, 142, yellow},
                    ResizedBarCase{"untagged_sd_magenta", AV_PIX_FMT_YUV420P, 640, 360, AVCOL_SPC_UNSPECIFIED,
                                   AVCOL_RANGE_UNSPECIFIED, 84, 184, 198, magenta},
                    ResizedBarCase{"tagged_709_sd_yellow", AV_PIX_FMT_YUV420P, 640, 480, AVCOL_SPC_BT709,
                                   AVCOL_RANGE_MPEG, 168, 44, 136, yellow},
                    ResizedBarCase{"tagged_601_1080p_cyan", AV_PIX_FMT_YUV420P, 1920, 1080, AVCOL_SPC_SMPTE170M,
                                   AVCOL_RANGE_MPEG, 131, 156, 44, cyan},
                    ResizedBarCase{"full_range_709_1080p_yellow", AV_PIX_FMT_YUV420P, 1920, 1080, AVCOL_SPC_BT709,
                                   AVCOL_RANGE_JPEG, 177, 32, 137, yellow},
                    ResizedBarCase{"untagged_10_bit_prores_magenta", AV_PIX_FMT_YUV422P10LE, 1920, 1080,
                                   AVCOL_SPC_UNSPECIFIED, AVCOL_RANGE_UNSPECIFIED, 251, 771, 817, magenta},
                    ResizedBarCase{"untagged_10_bit_720p_magenta", AV_PIX_FMT_YUV422P10LE, 1280, 720,
                                   AVCOL_SPC_UNSPECIFIED, AVCOL_RANGE_UNSPECIFIED, 251, 771, 817, magenta}),
    [](const testing::TestParamInfo<ResizedBarCase>& info) { return std::string(info.param.name); });

}  // namespace
