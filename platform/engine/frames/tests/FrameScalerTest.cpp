// The threaded scaler against libswscale's plain single-threaded scale of
// the same frames, for the conversions of export, resizing and effects, and
// its conversions between the matrices of YUV pictures.
#include <engine/ProcException.h>
#include <engine/ff/FFPtr.h>
#include <engine/frames/FrameScaler.h>
#include <engine/frames/YuvColours.h>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Korvel::FF::FramePtr;
using Korvel::FF::FrameScaler;

FramePtr newScalerFrame(AVPixelFormat format, int width, int height) {
    FramePtr frame(av_frame_alloc());
    frame->format = format;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        throw std::runtime_error("no frame");
    return frame;
}

// Noise with smooth runs, so that both rounding and filtering show.
FramePtr noiseFrame(AVPixelFormat format, int width, int height, std::uint32_t seed) {
    FramePtr frame = newScalerFrame(format, width, height);
    const AVPixFmtDescriptor* layout = av_pix_fmt_desc_get(format);
    for (int plane = 0; plane < 4 && frame->data[plane]; ++plane) {
        const int rows = plane == 1 || plane == 2 ? AV_CEIL_RSHIFT(height, layout->log2_chroma_h) : height;
        const int bytes = av_image_get_linesize(format, width, plane);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < bytes; ++x) {
                seed = seed * 1664525u + 1013904223u;
                frame->data[plane][y * frame->linesize[plane] + x] =
                    static_cast<std::uint8_t>((x * 3 + y * 5) + ((seed >> 24) & 0x3f));
            }
    }
    return frame;
}

// In the colours the scaler reads and writes the frames in.
FramePtr plainScale(const AVFrame& source, AVPixelFormat format, int width, int height, int flags) {
    SwsContext* context = sws_getContext(source.width, source.height, static_cast<AVPixelFormat>(source.format), width,
                                         height, format, flags, nullptr, nullptr, nullptr);
    if (!context)
        throw std::runtime_error("no plain scaler");
    FramePtr target = newScalerFrame(format, width, height);
    Korvel::FF::SetColours(*context, Korvel::FF::ColoursOf(source), Korvel::FF::ColoursOf(*target));
    sws_scale(context, source.data, source.linesize, 0, source.height, target->data, target->linesize);
    sws_freeContext(context);
    return target;
}

// The first row and plane where two frames of one format and size differ; empty when none does.
std::string firstDifference(const AVFrame& a, const AVFrame& b) {
    const auto format = static_cast<AVPixelFormat>(a.format);
    const AVPixFmtDescriptor* layout = av_pix_fmt_desc_get(format);
    for (int plane = 0; plane < 4 && a.data[plane]; ++plane) {
        const int rows = plane == 1 || plane == 2 ? AV_CEIL_RSHIFT(a.height, layout->log2_chroma_h) : a.height;
        const int bytes = av_image_get_linesize(format, a.width, plane);
        for (int y = 0; y < rows; ++y)
            if (std::memcmp(a.data[plane] + y * a.linesize[plane], b.data[plane] + y * b.linesize[plane], bytes) != 0)
                return "plane " + std::to_string(plane) + " row " + std::to_string(y);
    }
    return {};
}

struct ScaleCase {
    const char* name;
    AVPixelFormat from;
    int width;
    int height;
    AVPixelFormat to;
    int targetWidth;
    int targetHeight;
    int flags;
};

TEST(FrameScaler, GivesThePlainScalersPixelsOnEveryThreadCount) {
    const ScaleCase cases[] = {
        {"composed frame to YUV420P", AV_PIX_FMT_BGRA, 1920, 1080, AV_PIX_FMT_YUV420P, 1920, 1080, SWS_BICUBIC},
        {"outro to the encoder", AV_PIX_FMT_RGB24, 1920, 1080, AV_PIX_FMT_YUV420P, 1920, 1080, SWS_BICUBIC},
        {"4K composition to a 1080p encoder", AV_PIX_FMT_BGRA, 3840, 2160, AV_PIX_FMT_YUV420P, 1920, 1080,
         SWS_BICUBIC},
        {"4K clip resized to 1080p", AV_PIX_FMT_YUV420P, 3840, 2160, AV_PIX_FMT_BGRA, 1920, 1080, SWS_BICUBIC},
        {"best resize to an odd size", AV_PIX_FMT_BGRA, 1280, 720, AV_PIX_FMT_BGRA, 853, 479,
         SWS_LANCZOS | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP},
        {"upscale of an odd height", AV_PIX_FMT_YUV420P, 640, 360, AV_PIX_FMT_BGRA, 1279, 721, SWS_BICUBIC},
        {"bit-exact colour conversion", AV_PIX_FMT_BGRA, 1920, 1080, AV_PIX_FMT_ABGR, 1920, 1080,
         SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT},
    };
    for (const ScaleCase& c : cases) {
        const FramePtr source = noiseFrame(c.from, c.width, c.height, 7);
        const FramePtr expected = plainScale(*source, c.to, c.targetWidth, c.targetHeight, c.flags);
        for (const int threads : {0, 3, 8}) {
            FrameScaler scaler(c.flags, threads);
            FramePtr target = newScalerFrame(c.to, c.targetWidth, c.targetHeight);
            scaler.Scale(*source, *target);
            EXPECT_EQ(firstDifference(*target, *expected), "") << c.name << " on " << threads << " threads";
        }
    }
}

TEST(FrameScaler, FollowsAChangeOfInputAndOutput) {
    FrameScaler scaler(SWS_BICUBIC, 4);
    const FramePtr small = noiseFrame(AV_PIX_FMT_BGRA, 320, 240, 1);
    const FramePtr large = noiseFrame(AV_PIX_FMT_YUV420P, 1280, 720, 2);
    struct Step {
        const AVFrame* source;
        AVPixelFormat to;
        int width;
        int height;
    };
    const Step steps[] = {{small.get(), AV_PIX_FMT_YUV420P, 320, 240},
                          {large.get(), AV_PIX_FMT_YUV420P, 320, 240},
                          {large.get(), AV_PIX_FMT_BGRA, 640, 360},
                          {small.get(), AV_PIX_FMT_YUV420P, 320, 240}};
    for (const Step& step : steps) {
        FramePtr target = newScalerFrame(step.to, step.width, step.height);
        scaler.Scale(*step.source, *target);
        const FramePtr expected = plainScale(*step.source, step.to, step.width, step.height, SWS_BICUBIC);
        EXPECT_EQ(firstDifference(*target, *expected), "")
            << step.source->width << " to " << step.width << "x" << step.height << " in format " << step.to;
    }
}

// A flat picture of `format` whose samples are y, u and v.
FramePtr flatYuv(AVPixelFormat format, int width, int height, AVColorSpace matrix, int y, int u, int v) {
    FramePtr frame = newScalerFrame(format, width, height);
    frame->colorspace = matrix;
    const int values[] = {y, u, v};
    for (int plane = 0; plane < 3; ++plane)
        std::memset(frame->data[plane], values[plane],
                    static_cast<std::size_t>(frame->linesize[plane]) * (plane ? (height + 1) / 2 : height));
    return frame;
}

struct ScalerMatrixCase {
    const char* name;
    FramePtr source;
    AVPixelFormat to;
    int width;
    int height;
    // The 75 % yellow of the target, and its tag.
    int y, u, v;
    AVColorSpace tag;
};

// Between YUV pictures of different matrices the colour stays, within the
// 3 steps that libswscale's 8-bit conversions are off by (a wrong matrix
// is off by 6 and more); the target comes out tagged with the matrix it
// was written in.
TEST(FrameScaler, KeepsTheColourBetweenMatrices) {
    ScalerMatrixCase cases[] = {
        {"untagged 1080p to SD", flatYuv(AV_PIX_FMT_YUV420P, 1920, 1080, AVCOL_SPC_UNSPECIFIED, 168, 44, 136),
         AV_PIX_FMT_YUV420P, 640, 360, 162, 44, 142, AVCOL_SPC_BT470BG},
        {"untagged SD to 1080p", flatYuv(AV_PIX_FMT_YUV420P, 720, 480, AVCOL_SPC_UNSPECIFIED, 162, 44, 142),
         AV_PIX_FMT_YUV420P, 1920, 1080, 168, 44, 136, AVCOL_SPC_BT709},
        {"tagged BT.709 SD to 1080p", flatYuv(AV_PIX_FMT_YUV420P, 640, 480, AVCOL_SPC_BT709, 168, 44, 136),
         AV_PIX_FMT_YUV420P, 1920, 1080, 168, 44, 136, AVCOL_SPC_BT709},
        {"untagged 1080p to 720p", flatYuv(AV_PIX_FMT_YUV420P, 1920, 1080, AVCOL_SPC_UNSPECIFIED, 168, 44, 136),
         AV_PIX_FMT_YUV420P, 1280, 720, 168, 44, 136, AVCOL_SPC_BT709},
    };
    for (const ScalerMatrixCase& c : cases)
        for (const int threads : {1, 4}) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(threads) + " threads");
            FrameScaler scaler(SWS_BICUBIC, threads);
            FramePtr target = newScalerFrame(c.to, c.width, c.height);
            scaler.Scale(*c.source, *target);
            const int middle = c.height / 2;
            EXPECT_LE(std::abs(target->data[0][middle * target->linesize[0] + c.width / 2] - c.y), 3);
            EXPECT_LE(std::abs(target->data[1][middle / 2 * target->linesize[1] + c.width / 4] - c.u), 3);
            EXPECT_LE(std::abs(target->data[2][middle / 2 * target->linesize[2] + c.width / 4] - c.v), 3);
            EXPECT_EQ(target->colorspace, c.tag);
            EXPECT_EQ(target->color_range, AVCOL_RANGE_MPEG);
        }
}

TEST(FrameScaler, RefusesWhatLibswscaleCanNotConvert) {
    FrameScaler scaler(SWS_BICUBIC);
    const FramePtr source = noiseFrame(AV_PIX_FMT_BGRA, 64, 64, 3);
    FramePtr target = newScalerFrame(AV_PIX_FMT_YUV420P, 64, 64);
    target->width = 0;
    EXPECT_THROW(scaler.Scale(*source, *target), Korvel::Proc::ProcException);
}

}  // namespace
