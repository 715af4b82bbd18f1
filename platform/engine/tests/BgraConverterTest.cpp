#include "Streams.h"

#include <engine/frames/BgraConverter.h>
#include <engine/frames/DataVideoFF.h>
#include <engine/frames/YuvColours.h>

#include <MediaFixtures.h>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes after the target's rows, and after each row's pixels in wide rows.
constexpr int guard = 256;
constexpr int rowGap = 36;
constexpr std::uint8_t untouched = 0xA5;

// A frame of `format` whose samples vary from place to place and plane to plane.
boost::intrusive_ptr<Korvel::Proc::IDataVideo> patternFrame(AVPixelFormat format, int width, int height) {
    Korvel::FF::FramePtr frame(av_frame_alloc());
    frame->format = format;
    frame->width = width;
    frame->height = height;
    EXPECT_GE(av_frame_get_buffer(frame.get(), 0), 0);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    for (int plane = 0; plane < 4 && frame->data[plane]; ++plane) {
        const int rows = plane == 1 || plane == 2 ? AV_CEIL_RSHIFT(height, desc->log2_chroma_h) : height;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < frame->linesize[plane]; ++x)
                frame->data[plane][y * frame->linesize[plane] + x] =
                    static_cast<std::uint8_t>(x * 7 + y * 13 + plane * 50 + (x * y) % 17);
    }
    return Korvel::Proc::DataVideoFF::Wrap(std::move(frame), 0, 40000);
}

// What the scaler makes of the whole picture on one thread in the picture's
// colours, in rows with room to spare: `width` * 4 bytes of each row.
Bytes scalerPixels(const Korvel::Proc::IDataVideo& frame) {
    const AVFrame& source = dynamic_cast<const Korvel::Proc::DataVideoFF&>(frame).GetAVFrame();
    SwsContext* context = sws_getContext(source.width, source.height, static_cast<AVPixelFormat>(source.format),
                                         source.width, source.height, AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr,
                                         nullptr);
    Korvel::FF::SetColours(*context, Korvel::FF::ColoursOf(source), std::nullopt);
    const int stride = FFALIGN(source.width, 64) * 4;
    Bytes padded(static_cast<std::size_t>(stride) * source.height + guard);
    std::uint8_t* planes[4] = {padded.data()};
    const int strides[4] = {stride};
    sws_scale(context, source.data, source.linesize, 0, source.height, planes, strides);
    sws_freeContext(context);
    Bytes pixels;
    for (int y = 0; y < source.height; ++y)
        pixels.insert(pixels.end(), padded.begin() + y * stride, padded.begin() + y * stride + source.width * 4);
    return pixels;
}

// Empty when the pixels are equal, otherwise the first pixel that differs.
std::string difference(const Bytes& actual, const Bytes& expected, int width) {
    if (actual.size() != expected.size())
        return std::to_string(actual.size()) + " bytes instead of " + std::to_string(expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i])
            return "pixel " + std::to_string(i / 4 % width) + "," + std::to_string(i / 4 / width);
    return "";
}

struct Converted {
    Bytes pixels;
    // Whether every byte that is not a pixel kept its value.
    bool restUntouched = true;
};

// Converts into rows `gap` bytes longer than the pixels, followed by a guard.
Converted convert(Korvel::FF::BgraConverter& converter, const Korvel::Proc::IDataVideo& frame, int gap) {
    const auto info = frame.GetFrameInfo();
    const int width = static_cast<int>(info.width);
    const int height = static_cast<int>(info.height);
    const int stride = width * 4 + gap;
    Bytes target(static_cast<std::size_t>(stride) * height + guard, untouched);
    converter.Convert(frame, target.data(), stride);
    Converted result;
    for (int y = 0; y < height; ++y) {
        const auto row = target.begin() + y * stride;
        result.pixels.insert(result.pixels.end(), row, row + width * 4);
        for (auto rest = row + width * 4; rest != row + stride; ++rest)
            result.restUntouched = result.restUntouched && *rest == untouched;
    }
    for (auto rest = target.end() - guard; rest != target.end(); ++rest)
        result.restUntouched = result.restUntouched && *rest == untouched;
    return result;
}

struct SizeCase {
    AVPixelFormat format;
    int width;
    int height;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << av_get_pix_fmt_name(c.format) << " " << c.width << "x" << c.height;
}

class BgraConverterSizes : public ::testing::TestWithParam<SizeCase> {};

// Rows end on their last pixel, threads meet at band edges, and the result is
// what the scaler makes of the picture as a whole.
TEST_P(BgraConverterSizes, WritesOnlyItsPixelsAndTheScalersValues) {
    const SizeCase& c = GetParam();
    const auto frame = patternFrame(c.format, c.width, c.height);
    const Bytes expected = scalerPixels(*frame);
    Korvel::FF::BgraConverter threaded(8);
    Korvel::FF::BgraConverter single(1);
    for (const int gap : {0, rowGap}) {
        SCOPED_TRACE("row gap " + std::to_string(gap));
        const Converted many = convert(threaded, *frame, gap);
        EXPECT_TRUE(many.restUntouched);
        EXPECT_EQ(difference(many.pixels, expected, c.width), "");
        const Converted one = convert(single, *frame, gap);
        EXPECT_TRUE(one.restUntouched);
        EXPECT_EQ(difference(one.pixels, many.pixels, c.width), "");
    }
}

std::vector<SizeCase> sizeCases() {
    std::vector<SizeCase> cases;
    for (const AVPixelFormat format :
         {AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUV422P, AV_PIX_FMT_YUVJ422P, AV_PIX_FMT_YUVA420P,
          AV_PIX_FMT_NV12, AV_PIX_FMT_YUV444P, AV_PIX_FMT_RGB24})
        for (const int width : {6, 110, 1000, 1001, 1080, 1272, 1280, 1920, 2160, 3840})
            for (const int height : {96, 81})
                cases.push_back({format, width, height});
    // Whole 4K pictures, landscape and portrait, as phones record them.
    for (const AVPixelFormat format : {AV_PIX_FMT_YUV420P, AV_PIX_FMT_NV12})
        for (const auto& [width, height] : {std::pair{3840, 2160}, std::pair{2160, 3840}})
            cases.push_back({format, width, height});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Frames, BgraConverterSizes, ::testing::ValuesIn(sizeCases()));

// The first picture of a fixture as the ffmpeg command converts it, told
// the matrix of an untagged HD picture, which it would take for BT.601.
Bytes ffmpegPixels(const std::string& fixture, bool untaggedHd) {
    std::vector<std::string> arguments = {"-i", Korvel::Test::Fixture(fixture), "-frames:v", "1"};
    if (untaggedHd)
        arguments.insert(arguments.end(), {"-vf", "scale=in_color_matrix=bt709"});
    arguments.insert(arguments.end(), {"-f", "rawvideo", "-pix_fmt", "bgra"});
    const std::string path =
        Korvel::Test::MakeWithFfmpeg(fixture + (untaggedHd ? ".bt709" : "") + ".frame0.bgra", arguments);
    const std::string bytes = Korvel::Test::ReadBytes(path);
    return Bytes(bytes.begin(), bytes.end());
}

// Odd and portrait sizes; pictures flagged with the BT.709 matrix, in
// limited and full range, which the command converts by their flags.
TEST(BgraConverterTest, DecodedPicturesEqualTheFfmpegCommands) {
    for (const std::string fixture : {"odd_size.webm", "phone_portrait.mp4", "bt709.mp4", "bt709_full.webm"}) {
        SCOPED_TRACE(fixture);
        const auto frame = EngineTest::VideoDecoder(fixture)->Read();
        ASSERT_TRUE(frame);
        Korvel::FF::BgraConverter converter;
        const Converted converted = convert(converter, *frame, 0);
        EXPECT_TRUE(converted.restUntouched);
        const Bytes expected = ffmpegPixels(fixture, fixture == "phone_portrait.mp4");
        EXPECT_EQ(difference(converted.pixels, expected, static_cast<int>(frame->GetFrameInfo().width)), "");
    }
}

}  // namespace
