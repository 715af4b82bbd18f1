// The BGRA and RGB24 to YUV420P conversion for the encoder: its vector form
// against its plain form, its matrix and range against libswscale's default
// ones.
#include <engine/ff/FFPtr.h>
#include <engine/frames/RgbToYuv.h>

#include <gtest/gtest.h>

extern "C" {
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using Korvel::FF::FramePtr;

// Rows of each plane end in `padding` bytes of 0xA5, which no conversion
// may touch.
FramePtr yuvFrame(AVPixelFormat format, int width, int height, int padding = 0) {
    FramePtr frame(av_frame_alloc());
    frame->format = format;
    frame->width = width + padding;
    frame->height = height;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        throw std::runtime_error("no frame");
    for (int plane = 0; plane < 4 && frame->data[plane]; ++plane) {
        const int rows = plane == 0 ? height : (height + 1) / 2;
        std::memset(frame->data[plane], 0xA5, static_cast<std::size_t>(frame->linesize[plane]) * rows);
    }
    frame->width = width;
    return frame;
}

FramePtr randomBgra(int width, int height, std::uint32_t seed) {
    FramePtr frame = yuvFrame(AV_PIX_FMT_BGRA, width, height);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 4; ++x)
            frame->data[0][y * frame->linesize[0] + x] = static_cast<std::uint8_t>(random());
    return frame;
}

void fillBgra(AVFrame& frame, std::uint32_t bgra) {
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            std::memcpy(frame.data[0] + y * frame.linesize[0] + x * 4, &bgra, 4);
}

// A plane's rows as far as `bytes`, from the first row.
std::string planeBytes(const AVFrame& frame, int plane, int bytes, int rows) {
    std::string all;
    for (int y = 0; y < rows; ++y)
        all.append(reinterpret_cast<const char*>(frame.data[plane] + y * frame.linesize[plane]),
                   static_cast<std::size_t>(bytes));
    return all;
}

struct SizeCase {
    int width;
    int height;
};

// The BGRA picture's colours in RGB24.
FramePtr rgb24Of(const AVFrame& bgra) {
    FramePtr frame = yuvFrame(AV_PIX_FMT_RGB24, bgra.width, bgra.height);
    for (int y = 0; y < bgra.height; ++y)
        for (int x = 0; x < bgra.width; ++x) {
            const std::uint8_t* from = bgra.data[0] + y * bgra.linesize[0] + x * 4;
            std::uint8_t* to = frame->data[0] + y * frame->linesize[0] + x * 3;
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    return frame;
}

TEST(RgbToYuv, GivesThePlainFormsBytesAndNothingPastTheRows) {
    // Widths on both sides of the vector form's runs of 32 (and of the RGB24
    // runs' 2 more), heights odd and even.
    const SizeCase sizes[] = {{1, 1},  {2, 2},   {3, 5},  {31, 7},  {32, 2},  {33, 3},     {34, 3},
                              {63, 9}, {64, 64}, {65, 1}, {66, 4},  {97, 33}, {1279, 719}, {1920, 1080}};
    for (const auto& size : sizes) {
        const FramePtr bgra = randomBgra(size.width, size.height, static_cast<std::uint32_t>(size.width * size.height));
        const FramePtr rgb24 = rgb24Of(*bgra);
        const FramePtr reference = yuvFrame(AV_PIX_FMT_YUV420P, size.width, size.height, 40);
        Korvel::FF::RgbToYuv420Plain(*bgra, *reference);
        for (const AVFrame* source : {bgra.get(), rgb24.get()}) {
            const char* name = source->format == AV_PIX_FMT_BGRA ? "BGRA " : "RGB24 ";
            SCOPED_TRACE(name + std::to_string(size.width) + "x" + std::to_string(size.height));
            const FramePtr fast = yuvFrame(AV_PIX_FMT_YUV420P, size.width, size.height, 40);
            const FramePtr plain = yuvFrame(AV_PIX_FMT_YUV420P, size.width, size.height, 40);
            Korvel::FF::RgbToYuv420(*source, *fast);
            Korvel::FF::RgbToYuv420Plain(*source, *plain);
            for (int plane = 0; plane < 3; ++plane) {
                const int rows = plane == 0 ? size.height : (size.height + 1) / 2;
                const int bytes = plane == 0 ? size.width : (size.width + 1) / 2;
                const std::string expected = planeBytes(*reference, plane, bytes, rows);
                EXPECT_EQ(planeBytes(*plain, plane, bytes, rows), expected) << "plain, plane " << plane;
                EXPECT_EQ(planeBytes(*fast, plane, bytes, rows), expected) << "vector, plane " << plane;
                for (int y = 0; y < rows; ++y)
                    for (int x = bytes; x < fast->linesize[plane]; ++x)
                        ASSERT_EQ(fast->data[plane][y * fast->linesize[plane] + x], 0xA5)
                            << "plane " << plane << " row " << y << " byte " << x;
            }
        }
    }
}

TEST(RgbToYuv, TakesLibswscalesMatrixAndRange) {
    // Flat pictures, where libswscale's chroma filter changes nothing: its
    // rounding differs from ours by at most one step.
    std::mt19937 random(7);
    const std::uint32_t fixed[] = {0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF808080u};
    SwsContext* context = sws_getContext(32, 4, AV_PIX_FMT_BGRA, 32, 4, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr,
                                         nullptr, nullptr);
    ASSERT_NE(context, nullptr);
    for (int i = 0; i < 70; ++i) {
        const std::uint32_t colour = i < 6 ? fixed[i] : static_cast<std::uint32_t>(random());
        SCOPED_TRACE("BGRA word " + std::to_string(colour));
        const FramePtr source = yuvFrame(AV_PIX_FMT_BGRA, 32, 4);
        fillBgra(*source, colour);
        const FramePtr ours = yuvFrame(AV_PIX_FMT_YUV420P, 32, 4);
        const FramePtr theirs = yuvFrame(AV_PIX_FMT_YUV420P, 32, 4);
        Korvel::FF::RgbToYuv420(*source, *ours);
        sws_scale(context, source->data, source->linesize, 0, 4, theirs->data, theirs->linesize);
        for (int plane = 0; plane < 3; ++plane)
            EXPECT_LE(std::abs(ours->data[plane][0] - theirs->data[plane][0]), 1) << "plane " << plane;
    }
    sws_freeContext(context);
    // The ends of the ranges exactly.
    const struct {
        std::uint32_t bgra;
        int y, u, v;
    } ends[] = {{0xFF000000u, 16, 128, 128}, {0xFFFFFFFFu, 235, 128, 128}, {0xFF0000FFu, 41, 240, 110},
                {0xFFFF0000u, 81, 90, 240}};
    for (const auto& end : ends) {
        const FramePtr source = yuvFrame(AV_PIX_FMT_BGRA, 2, 2);
        fillBgra(*source, end.bgra);
        const FramePtr target = yuvFrame(AV_PIX_FMT_YUV420P, 2, 2);
        Korvel::FF::RgbToYuv420(*source, *target);
        EXPECT_EQ(target->data[0][0], end.y) << end.bgra;
        EXPECT_EQ(target->data[1][0], end.u) << end.bgra;
        EXPECT_EQ(target->data[2][0], end.v) << end.bgra;
    }
}

struct WriterMatrixCase {
    const char* name;
    int width;
    int height;
    AVColorSpace tag;
    // What the picture's size or tag make of it.
    int swscaleMatrix;
    // 75 % yellow, RGB 191, 191, 0.
    int y, u, v;
};

// The target's tag, or for an untagged one its size, chooses the matrix:
// BT.709 for HD, BT.601 for SD.
TEST(RgbToYuv, WritesInTheTargetsMatrix) {
    const WriterMatrixCase cases[] = {
        {"untagged 1080p", 1920, 1080, AVCOL_SPC_UNSPECIFIED, SWS_CS_ITU709, 168, 44, 136},
        {"tagged BT.709 1080p", 1920, 1080, AVCOL_SPC_BT709, SWS_CS_ITU709, 168, 44, 136},
        {"untagged 720p", 1280, 720, AVCOL_SPC_UNSPECIFIED, SWS_CS_ITU709, 168, 44, 136},
        {"untagged SD", 640, 360, AVCOL_SPC_UNSPECIFIED, SWS_CS_ITU601, 161, 44, 142},
        {"tagged SMPTE 170M 1080p", 1920, 1080, AVCOL_SPC_SMPTE170M, SWS_CS_ITU601, 161, 44, 142},
    };
    std::mt19937 random(11);
    for (const WriterMatrixCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FramePtr yellow = yuvFrame(AV_PIX_FMT_BGRA, c.width, c.height);
        fillBgra(*yellow, 0xFFBFBF00u);
        FramePtr target = yuvFrame(AV_PIX_FMT_YUV420P, c.width, c.height);
        target->colorspace = c.tag;
        Korvel::FF::RgbToYuv420(*yellow, *target);
        EXPECT_EQ(target->data[0][0], c.y);
        EXPECT_EQ(target->data[1][0], c.u);
        EXPECT_EQ(target->data[2][0], c.v);

        // Flat pictures against libswscale in that matrix.
        SwsContext* context = sws_getContext(32, 4, AV_PIX_FMT_BGRA, 32, 4, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr,
                                             nullptr, nullptr);
        ASSERT_NE(context, nullptr);
        const int* table = sws_getCoefficients(c.swscaleMatrix);
        sws_setColorspaceDetails(context, table, 0, table, 0, 0, 1 << 16, 1 << 16);
        for (int i = 0; i < 20; ++i) {
            const std::uint32_t colour = 0xFF000000u | static_cast<std::uint32_t>(random());
            const FramePtr source = yuvFrame(AV_PIX_FMT_BGRA, c.width, c.height);
            fillBgra(*source, colour);
            FramePtr ours = yuvFrame(AV_PIX_FMT_YUV420P, c.width, c.height);
            ours->colorspace = c.tag;
            const FramePtr theirs = yuvFrame(AV_PIX_FMT_YUV420P, 32, 4);
            Korvel::FF::RgbToYuv420(*source, *ours);
            sws_scale(context, source->data, source->linesize, 0, 4, theirs->data, theirs->linesize);
            for (int plane = 0; plane < 3; ++plane)
                EXPECT_LE(std::abs(ours->data[plane][0] - theirs->data[plane][0]), 1)
                    << "plane " << plane << " of BGRA word " << colour;
        }
        sws_freeContext(context);
    }
    // Full range is for another writer.
    const FramePtr source = yuvFrame(AV_PIX_FMT_BGRA, 4, 4);
    FramePtr full = yuvFrame(AV_PIX_FMT_YUV420P, 4, 4);
    full->color_range = AVCOL_RANGE_JPEG;
    EXPECT_THROW(Korvel::FF::RgbToYuv420(*source, *full), std::invalid_argument);
}

TEST(RgbToYuv, AveragesEachBlockAndTakesTheLastColumnAndRowTwice) {
    // 3x3 black: the blocks are {0,1}x{0,1}, {2}x{0,1}, {0,1}x{2} and {2}x{2}.
    const FramePtr source = yuvFrame(AV_PIX_FMT_BGRA, 3, 3);
    fillBgra(*source, 0xFF000000u);
    const std::uint32_t red = 0xFFFF0000u;
    std::memcpy(source->data[0] + source->linesize[0] + 4, &red, 4);  // one of four in the first block
    const std::uint32_t blue = 0xFF0000FFu;
    std::memcpy(source->data[0] + 2 * source->linesize[0] + 2 * 4, &blue, 4);  // the last block alone
    const FramePtr target = yuvFrame(AV_PIX_FMT_YUV420P, 3, 3);
    Korvel::FF::RgbToYuv420(*source, *target);
    const auto chroma = [&](int plane, int x, int y) { return target->data[plane][y * target->linesize[plane] + x]; };
    // Rs = 255: U = (-4857 * 255 + 128 * 2^17 + 2^16) >> 17, V likewise.
    EXPECT_EQ(chroma(1, 0, 0), 119);
    EXPECT_EQ(chroma(2, 0, 0), 156);
    EXPECT_EQ(chroma(1, 1, 0), 128);
    EXPECT_EQ(chroma(2, 1, 0), 128);
    EXPECT_EQ(chroma(1, 1, 1), 240);
    EXPECT_EQ(chroma(2, 1, 1), 110);
    EXPECT_EQ(target->data[0][target->linesize[0] + 1], 81);
    EXPECT_EQ(target->data[0][2 * target->linesize[0] + 2], 41);
}

TEST(RgbToYuv, RefusesOtherFormatsAndSizes) {
    const FramePtr bgra = yuvFrame(AV_PIX_FMT_BGRA, 4, 4);
    const FramePtr yuv = yuvFrame(AV_PIX_FMT_YUV420P, 4, 4);
    const FramePtr smaller = yuvFrame(AV_PIX_FMT_YUV420P, 4, 2);
    const FramePtr rgba = yuvFrame(AV_PIX_FMT_RGBA, 4, 4);
    const FramePtr bgr24 = yuvFrame(AV_PIX_FMT_BGR24, 4, 4);
    EXPECT_THROW(Korvel::FF::RgbToYuv420(*bgra, *smaller), std::invalid_argument);
    EXPECT_THROW(Korvel::FF::RgbToYuv420(*rgba, *yuv), std::invalid_argument);
    EXPECT_THROW(Korvel::FF::RgbToYuv420(*bgr24, *yuv), std::invalid_argument);
    EXPECT_THROW(Korvel::FF::RgbToYuv420Plain(*bgra, *bgra), std::invalid_argument);
}

}  // namespace
