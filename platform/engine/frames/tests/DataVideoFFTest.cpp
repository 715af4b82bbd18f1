#include <engine/Color.h>
#include <engine/IDataVideoFactory.h>
#include <engine/ProcException.h>
#include <engine/core/CoreManager.h>
#include <engine/ff/Codes.h>
#include <engine/frames/DataVideoFF.h>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/common.h>
#include <libavutil/imgutils.h>
}

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Korvel::PixFmt;
using Korvel::Conf::FrameInfo;
using Korvel::Proc::Color;
using Korvel::Proc::DataVideoFF;

TEST(PixFmtCodes, MapToFFmpegFormats) {
    struct Case {
        PixFmt code;
        AVPixelFormat format;
        PixFmt codeOfFormat;  // what a frame of that format reports
    };
    const Case cases[] = {
        {Korvel::PF_YUV420P, AV_PIX_FMT_YUV420P, Korvel::PF_YUV420P},
        {Korvel::PF_RGB24, AV_PIX_FMT_RGB24, Korvel::PF_RGB24},
        {Korvel::PF_BGR24, AV_PIX_FMT_BGR24, Korvel::PF_BGR24},
        {Korvel::PF_ABGR, AV_PIX_FMT_ABGR, Korvel::PF_ABGR},
        {Korvel::PF_BGRA, AV_PIX_FMT_BGRA, Korvel::PF_ARGB32},
        {Korvel::PF_ARGB32, AV_PIX_FMT_BGRA, Korvel::PF_ARGB32},
        {PixFmt(29), AV_PIX_FMT_GRAY16BE, PixFmt(29)},
        {PixFmt(31), AV_PIX_FMT_YUV440P, PixFmt(31)},
        {Korvel::PF_NONE, AV_PIX_FMT_NONE, Korvel::PF_NONE},
        {PixFmt(100000), AV_PIX_FMT_NONE, Korvel::PF_NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Korvel::FF::AVPixelFormatOf(c.code), c.format) << "code " << int(c.code);
        EXPECT_EQ(Korvel::FF::PixFmtCode(c.format), c.codeOfFormat) << "code " << int(c.code);
    }
    // FFmpeg's own 30 is 16-bit grey, which the engine's 30 displaces.
    EXPECT_EQ(Korvel::FF::PixFmtCode(AV_PIX_FMT_GRAY16LE), Korvel::PF_NONE);
}

TEST(DataVideoFFCreate, MakesAlignedFramesOfTheFormat) {
    struct Case {
        PixFmt code;
        FrameInfo info;
        PixFmt reported;
        int planes;
    };
    const Case cases[] = {
        {Korvel::PF_ARGB32, {1280, 720, 1, 1}, Korvel::PF_ARGB32, 1},
        {Korvel::PF_BGRA, {33, 7, 4, 3}, Korvel::PF_ARGB32, 1},
        {Korvel::PF_YUV420P, {1921, 1081, 1, 1}, Korvel::PF_YUV420P, 3},
        {Korvel::PF_NV12, {64, 2, 1, 1}, Korvel::PF_NV12, 2},
        {Korvel::PF_RGB24, {5, 5, 1, 1}, Korvel::PF_RGB24, 1},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(int(c.code)) + " " + std::to_string(c.info.width);
        auto frame = DataVideoFF::Create(c.code, c.info);
        ASSERT_TRUE(frame) << name;
        EXPECT_EQ(frame->GetPixelFormat(), c.reported) << name;
        EXPECT_EQ(frame->GetTime(), 0) << name;
        EXPECT_EQ(frame->GetDuration(), 0) << name;
        const FrameInfo info = frame->GetFrameInfo();
        EXPECT_EQ(info.width, c.info.width) << name;
        EXPECT_EQ(info.height, c.info.height) << name;
        EXPECT_EQ(info.aspectNum, c.info.aspectNum) << name;
        EXPECT_EQ(info.aspectDen, c.info.aspectDen) << name;
        ASSERT_EQ(frame->GetPlaneCount(), c.planes) << name;
        for (int plane = 0; plane < c.planes; ++plane) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(frame->GetData(plane)) % 32, 0u) << name << " plane " << plane;
            EXPECT_EQ(frame->GetStride(plane) % 32, 0) << name << " plane " << plane;
            EXPECT_GE(frame->GetStride(plane),
                      av_image_get_linesize(Korvel::FF::AVPixelFormatOf(c.code), int(c.info.width), plane))
                << name << " plane " << plane;
        }
    }
}

TEST(DataVideoFFCreate, TakesAZeroAspectAsSquare) {
    const FrameInfo info = DataVideoFF::Create(Korvel::PF_ARGB32, {8, 8, 0, 0})->GetFrameInfo();
    EXPECT_EQ(info.aspectNum, 1u);
    EXPECT_EQ(info.aspectDen, 1u);
}

TEST(DataVideoFFCreate, RefusesUnknownFormatsAndEmptySizes) {
    struct Case {
        const char* name;
        PixFmt code;
        FrameInfo info;
    };
    const Case cases[] = {
        {"no format", Korvel::PF_NONE, {8, 8, 1, 1}},
        {"unknown code", PixFmt(100000), {8, 8, 1, 1}},
        {"no width", Korvel::PF_ARGB32, {0, 8, 1, 1}},
        {"no height", Korvel::PF_YUV420P, {8, 0, 1, 1}},
        {"beyond int", Korvel::PF_ARGB32, {0x80000000u, 8, 1, 1}},
        {"too large a picture", Korvel::PF_ARGB32, {100000, 100000, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_THROW(DataVideoFF::Create(c.code, c.info), std::invalid_argument) << c.name;
}

TEST(DataVideoFFCreate, ReusesTheBuffersOfReleasedFrames) {
    const FrameInfo info{640, 360, 1, 1};
    std::uint8_t* first = DataVideoFF::Create(Korvel::PF_ARGB32, info)->GetData(0);
    auto again = DataVideoFF::Create(Korvel::PF_ARGB32, info);
    EXPECT_EQ(again->GetData(0), first);
    auto second = DataVideoFF::Create(Korvel::PF_ARGB32, info);
    EXPECT_NE(second->GetData(0), again->GetData(0));
}

TEST(DataVideoFFCreate, ComesFromTheCoreManagersFactory) {
    Korvel::Proc::IDataVideoFactory* factory = Korvel::Core::CoreManager::Instance().GetDataVideoFFFactory();
    ASSERT_NE(factory, nullptr);
    auto frame = factory->Create(Korvel::PF_ARGB32, {16, 9, 1, 1});
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetPixelFormat(), Korvel::PF_ARGB32);
    EXPECT_EQ(frame->GetFrameInfo().width, 16u);
    EXPECT_EQ(frame->UseCount(), 1);
}

// Every byte of every visible row of `plane` is `pattern` repeated.
std::string planeDifference(const Korvel::Proc::IDataVideo& frame, int plane, int rows,
                            const std::vector<int>& pattern, int patterns) {
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* row = frame.GetData(plane) + static_cast<std::ptrdiff_t>(y) * frame.GetStride(plane);
        for (int i = 0; i < patterns * int(pattern.size()); ++i)
            if (row[i] != pattern[i % pattern.size()])
                return "plane " + std::to_string(plane) + " row " + std::to_string(y) + " byte " + std::to_string(i) +
                       ": " + std::to_string(row[i]) + " instead of " + std::to_string(pattern[i % pattern.size()]);
    }
    return "";
}

TEST(DataVideoFill, WritesTheColourInTheFramesFormat) {
    struct Plane {
        std::vector<int> pattern;
        int columnShift, rowShift;  // of the picture size, for subsampled planes
    };
    struct Case {
        const char* name;
        PixFmt code;
        Color color;
        std::vector<Plane> planes;
    };
    const Case cases[] = {
        {"black YUV", Korvel::PF_YUV420P, Color(0, 0, 0, 255), {{{16}, 0, 0}, {{128}, 1, 1}, {{128}, 1, 1}}},
        {"white YUV", Korvel::PF_YUV420P, Color(255, 255, 255, 255), {{{235}, 0, 0}, {{128}, 1, 1}, {{128}, 1, 1}}},
        {"red YUV", Korvel::PF_YUV420P, Color(255, 0, 0, 255), {{{81}, 0, 0}, {{90}, 1, 1}, {{240}, 1, 1}}},
        {"black 10-bit YUV", PixFmt(AV_PIX_FMT_YUV420P10LE), Color(0, 0, 0, 255),
         {{{64, 0}, 0, 0}, {{0, 2}, 1, 1}, {{0, 2}, 1, 1}}},
        {"black NV12", Korvel::PF_NV12, Color(0, 0, 0, 255), {{{16}, 0, 0}, {{128, 128}, 1, 1}}},
        {"black full-range YUV", Korvel::PF_YUVJ420P, Color(0, 0, 0, 255),
         {{{0}, 0, 0}, {{128}, 1, 1}, {{128}, 1, 1}}},
        {"ARGB32 in memory", Korvel::PF_ARGB32, Color(10, 20, 30, 40), {{{30, 20, 10, 40}, 0, 0}}},
        {"clear ARGB32", Korvel::PF_ARGB32, Color(0, 0, 0, 0), {{{0, 0, 0, 0}, 0, 0}}},
        {"ABGR", Korvel::PF_ABGR, Color(10, 20, 30, 40), {{{40, 30, 20, 10}, 0, 0}}},
        {"RGB24 drops alpha", Korvel::PF_RGB24, Color(1, 2, 3, 4), {{{1, 2, 3}, 0, 0}}},
    };
    // Odd sizes, so that subsampled planes round up.
    const int width = 37, height = 9;
    for (const Case& c : cases) {
        auto frame = DataVideoFF::Create(c.code, {width, height, 1, 1});
        // Whatever the buffer held before.
        for (int plane = 0; plane < frame->GetPlaneCount(); ++plane)
            std::memset(frame->GetData(plane), 0x5A, std::size_t(frame->GetStride(plane)));
        frame->Fill(c.color);
        ASSERT_EQ(frame->GetPlaneCount(), int(c.planes.size())) << c.name;
        for (int plane = 0; plane < int(c.planes.size()); ++plane) {
            const Plane& p = c.planes[plane];
            const int columns = AV_CEIL_RSHIFT(width, p.columnShift);
            const int rows = AV_CEIL_RSHIFT(height, p.rowShift);
            EXPECT_EQ(planeDifference(*frame, plane, rows, p.pattern, columns), "") << c.name;
        }
    }
}

TEST(DataVideoFill, RefusesPalettedFrames) {
    auto frame = DataVideoFF::Create(PixFmt(AV_PIX_FMT_PAL8), {8, 8, 1, 1});
    EXPECT_THROW(frame->Fill(Color(0, 0, 0, 255)), Korvel::Proc::ProcException);
}

}  // namespace
