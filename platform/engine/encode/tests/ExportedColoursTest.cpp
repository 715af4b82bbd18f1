// Composed colour bars written into each container and codec: the file is
// tagged BT.709 for HD and BT.601 for SD, in limited range, and its
// pictures hold each bar's YUV in that matrix.
#include "../../compose/tests/PatternStreams.h"
#include "EncodeChecks.h"

#include <engine/DataOutputFF.h>
#include <engine/ICodecFactory.h>
#include <engine/IMediaSource.h>
#include <engine/IMuxer.h>
#include <engine/IMuxerFactory.h>
#include <engine/OpenSource.h>
#include <engine/StreamProcessor.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/VideoFrames.h>
#include <engine/formats/FormatDescription.h>

#include <basekit/ioPath.h>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Korvel;
using ComposeTest::Pixel;

// The seven bars at 75 %: grey, yellow, cyan, green, magenta, red, blue.
const Pixel kBars[] = {{191, 191, 191, 255}, {0, 191, 191, 255}, {191, 191, 0, 255}, {0, 191, 0, 255},
                       {191, 0, 191, 255},   {0, 0, 191, 255},   {191, 0, 0, 255}};

struct ContainerCase {
    const char* name;
    const char* container;
    const char* codec;
    std::vector<std::pair<std::string, std::string>> params;
    int width;
    int height;
    // What ffprobe reads of the stream's tags.
    const char* matrix;
    const char* primaries;
    const char* transfer;
};

void PrintTo(const ContainerCase& c, std::ostream* out) { *out << c.name; }

// A bar's YUV on the 8-bit scale, limited range, by the matrix with these
// weights of red and blue.
struct Yuv {
    double y, u, v;
};

Yuv yuvOf(const Pixel& bar, double kr, double kb) {
    const double luma = (kr * bar.r + (1 - kr - kb) * bar.g + kb * bar.b) / 255;
    return {16 + 219 * luma, 128 + 224 * (bar.b / 255.0 - luma) / (2 * (1 - kb)),
            128 + 224 * (bar.r / 255.0 - luma) / (2 * (1 - kr))};
}

// The mean of the frame's samples of a plane over the middle half of bar
// `bar`, rows a quarter to three quarters down, on the 8-bit scale.
double barMean(const AVFrame& frame, int plane, int bar) {
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format));
    const int across = plane ? desc->log2_chroma_w : 0;
    const int down = plane ? desc->log2_chroma_h : 0;
    const double width = static_cast<double>(frame.width) / 7;
    const int left = static_cast<int>((bar + 0.25) * width) >> across;
    const int right = static_cast<int>((bar + 0.75) * width) >> across;
    const int deep = desc->comp[plane].depth > 8;
    double sum = 0;
    int count = 0;
    for (int y = (frame.height / 4) >> down; y < (frame.height * 3 / 4) >> down; ++y) {
        const std::uint8_t* row = frame.data[plane] + static_cast<std::ptrdiff_t>(y) * frame.linesize[plane];
        for (int x = left; x < right; ++x, ++count)
            sum += deep ? reinterpret_cast<const std::uint16_t*>(row)[x] / std::pow(2.0, desc->comp[plane].depth - 8)
                        : row[x];
    }
    return sum / count;
}

class ExportedColours : public testing::TestWithParam<ContainerCase> {};

TEST_P(ExportedColours, AreTaggedAndWrittenInTheMatrixOfTheirSize) {
    const ContainerCase& c = GetParam();
    EncodeTest::Scratch scratch;
    const std::string target = scratch.Path(std::string("bars.") + c.name);
    const auto bars = ComposeTest::PatternVideo::Create(c.width, c.height, 40000, 3, [&](int, int x, int) {
        return kBars[x * 7 / c.width];
    });
    Core::Property file(Conf::IFormatFile::TAG_FORMAT_FILE);
    file[Conf::IFormatFile::TAG_CONTAINER].SetString(c.container);
    auto muxer = Core::CoreManager::Instance().GetMuxerFactory()->CreateMuxer(
        Conf::FormatFileDescription::Create(file, {}), Core::DataOutputFF::Create(ioPath(target)));
    auto& codecs = *Core::CoreManager::Instance().GetCodecFactory();
    auto processor = Proc::CreateStreamProcessor(
        {codecs.CreateVideoEncoder(bars, EncodeTest::VideoFormat(c.codec, c.params))}, muxer);
    EncodeTest::Events events;
    events.Run(*processor);
    ASSERT_FALSE(events.Failed()) << events.Error().GetErrorDescription();

    const auto tags = EncodeTest::Probe(target, "v:0");
    EXPECT_EQ(tags.at("color_space"), c.matrix);
    EXPECT_EQ(tags.at("color_primaries"), c.primaries);
    EXPECT_EQ(tags.at("color_transfer"), c.transfer);
    EXPECT_EQ(tags.at("color_range"), "tv");

    const auto decoded = codecs.CreateVideoDecoder(ClientAPI::OpenSource(ioPath(target))->GetStream(0))->Read();
    ASSERT_TRUE(decoded);
    const AVFrame& picture = FF::FrameOf(*decoded);
    const bool hd = std::string(c.matrix) == "bt709";
    for (int bar = 0; bar < 7; ++bar) {
        const Yuv expected = hd ? yuvOf(kBars[bar], 0.2126, 0.0722) : yuvOf(kBars[bar], 0.299, 0.114);
        EXPECT_NEAR(barMean(picture, 0, bar), expected.y, 2) << "Y of bar " << bar;
        EXPECT_NEAR(barMean(picture, 1, bar), expected.u, 2) << "U of bar " << bar;
        EXPECT_NEAR(barMean(picture, 2, bar), expected.v, 2) << "V of bar " << bar;
    }
}

const std::vector<std::pair<std::string, std::string>> kFast = {{"preset", "ultrafast"}};

INSTANTIATE_TEST_SUITE_P(
    Files, ExportedColours,
    testing::Values(
        ContainerCase{"mp4", "mp4", "h264", kFast, 1920, 1080, "bt709", "bt709", "bt709"},
        ContainerCase{"mov", "mov", "h264", kFast, 1920, 1080, "bt709", "bt709", "bt709"},
        ContainerCase{"mkv", "matroska", "h264", kFast, 1920, 1080, "bt709", "bt709", "bt709"},
        ContainerCase{"720p_mp4", "mp4", "h264", kFast, 1280, 720, "bt709", "bt709", "bt709"},
        ContainerCase{"sd_mp4", "mp4", "h264", kFast, 640, 360, "smpte170m", "smpte170m", "smpte170m"},
        ContainerCase{"sd_mkv", "matroska", "h264", kFast, 720, 576, "smpte170m", "smpte170m", "smpte170m"},
        ContainerCase{"prores_mov", "mov", "prores", {}, 1920, 1080, "bt709", "bt709", "bt709"},
        ContainerCase{"webm", "webm", "vp9", {{"deadline", "realtime"}, {"cpu-used", "8"}}, 1280, 720, "bt709",
                      "bt709", "bt709"}),
    [](const testing::TestParamInfo<ContainerCase>& info) { return std::string(info.param.name); });

}  // namespace
